#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/promise.h"
#include "community/code_sharing/truvo_models.h"
#include "community/common/community_client.h"

namespace KIVO::Core {

using Truvo::Models::FriendShareListModel;
using Truvo::Models::ProjectModel;
using Truvo::Models::ProjectsListModel;

/// The code-sharing service of the robotics line: projects are folders packed into KXQ archives. Every promise
/// resolves, with null, false or "" on failure, but for an upload whose archive is too large, which rejects.
class ITruvoService {
public:
    virtual ~ITruvoService() = default;
    virtual Promise<std::optional<ProjectsListModel>> GetMyProjectList() = 0;
    virtual Promise<std::optional<ProjectsListModel>> GetProjectsSharedWithMe() = 0;
    virtual Promise<std::optional<ProjectModel>> UploadFolderAsKXQFile(const std::filesystem::path& folderPath,
                                                                       const std::string& category,
                                                                       const std::string& buildName,
                                                                       const std::string& ID,
                                                                       const std::string& projectName) = 0;
    virtual Promise<std::optional<ProjectModel>> UploadProject(const std::filesystem::path& archivePath,
                                                               const std::string& category,
                                                               const std::string& buildName, const std::string& ID,
                                                               const std::string& projectName) = 0;
    virtual Promise<std::optional<ProjectModel>> UpdateProjectWithFolder(
        const std::filesystem::path& folderPath, const std::string& category, const std::string& buildName,
        const std::string& projectCodeId, bool updateOriginalFileName, const std::string& projectName) = 0;
    virtual Promise<std::optional<ProjectModel>> UpdateProject(
        const std::filesystem::path& archivePath, const std::string& category, const std::string& buildName,
        const std::string& projectCodeId, bool updateOriginalFileName, const std::string& projectName) = 0;
    virtual Promise<bool> DeleteProject(const std::string& projectID) = 0;
    /// The path of the written file, or "".
    virtual Promise<std::string> DownloadProject(const std::string& projectCodeID,
                                                 const std::filesystem::path& archiveSavePath) = 0;
    virtual Promise<bool> UpdatePermissions(const std::string& projectCodeID,
                                            const std::optional<std::vector<std::string>>& friendsToAdd,
                                            const std::optional<std::vector<std::string>>& friendsToRemove) = 0;
    virtual Promise<std::optional<FriendShareListModel>> GetSharedWith(const std::string& projectCodeID,
                                                                       const std::string& numberOfFriends,
                                                                       const std::string& nextPage) = 0;
};

/// The client. Archive work runs inside the calls, on the main thread.
class TruvoService final : public ITruvoService {
public:
    static constexpr const char* _projectListEndpoint = "list";
    static constexpr const char* _sharedWthMeEndpoint = "shared-with-me";
    static constexpr const char* _uploadEndpoint = "upload";
    static constexpr const char* _downloadEndpoint = "$/download";
    static constexpr const char* _updatePermissionsEndpoint = "$/permissions";
    static constexpr const char* _getSharedWithListEndpoint = "$/shared-with";
    /// The longest Base64 text of an archive that is sent.
    static constexpr size_t MAX_ARCCHIVE_SIZE = 1048576;
    /// What an archive may unpack to, in all and per entry count, while it is prepared.
    static constexpr size_t MAX_UNPACKED_BYTES = 64 << 20;
    static constexpr size_t MAX_ENTRIES = 10'000;

    /// All outlive the service; `baseUrl` has no closing "/". The configuration manager is the root object's.
    TruvoService(Network::INetworkManager& networkManager, Authentication::ISession& session, std::string baseUrl);
    TruvoService(Network::INetworkManager& networkManager, Authentication::ISession& session,
                 Configuration::ConfigurationManager& configurationManager, std::string baseUrl);

    Promise<std::optional<ProjectsListModel>> GetMyProjectList() override;
    Promise<std::optional<ProjectsListModel>> GetProjectsSharedWithMe() override;
    Promise<std::optional<ProjectModel>> UploadFolderAsKXQFile(const std::filesystem::path& folderPath,
                                                               const std::string& category,
                                                               const std::string& buildName, const std::string& ID,
                                                               const std::string& projectName) override;
    Promise<std::optional<ProjectModel>> UploadProject(const std::filesystem::path& archivePath,
                                                       const std::string& category, const std::string& buildName,
                                                       const std::string& ID, const std::string& projectName) override;
    Promise<std::optional<ProjectModel>> UpdateProjectWithFolder(
        const std::filesystem::path& folderPath, const std::string& category, const std::string& buildName,
        const std::string& projectCodeId, bool updateOriginalFileName, const std::string& projectName) override;
    Promise<std::optional<ProjectModel>> UpdateProject(const std::filesystem::path& archivePath,
                                                       const std::string& category, const std::string& buildName,
                                                       const std::string& projectCodeId, bool updateOriginalFileName,
                                                       const std::string& projectName) override;
    Promise<bool> DeleteProject(const std::string& projectID) override;
    Promise<std::string> DownloadProject(const std::string& projectCodeID,
                                         const std::filesystem::path& archiveSavePath) override;
    Promise<bool> UpdatePermissions(const std::string& projectCodeID,
                                    const std::optional<std::vector<std::string>>& friendsToAdd,
                                    const std::optional<std::vector<std::string>>& friendsToRemove) override;
    Promise<std::optional<FriendShareListModel>> GetSharedWith(const std::string& projectCodeID,
                                                               const std::string& numberOfFriends,
                                                               const std::string& nextPage) override;

    /// Packs the folder's files and sub-folders, links left out, into "<parent>/<name>.kxq", replacing that file,
    /// and returns its path. Throws `IOException` or `ZipException`.
    static std::filesystem::path CreateKXQFile(const std::filesystem::path& folderPath);
    /// The Base64 text of an archive that holds only the folders and the ".json" files of the archive at `path`,
    /// each as UTF-8 text with a byte-order mark; nothing, after logging, when the archive cannot be read.
    static std::optional<std::string> PrepareProjectForSending(const std::filesystem::path& path);
    /// Writes `data` to `path` atomically, replacing it. Throws `IOException`.
    static void SaveProject(std::string_view data, const std::filesystem::path& path);
    static bool IsJsonFile(std::string_view name);

private:
    Network::Headers GenerateHeaders() const;
    std::string Endpoint(const char* pathTemplate, const std::string& codeId) const;
    Network::Params ExperienceParams() const;
    /// Sends `body`'s members with the prepared file; `fileAfter` names the member after which "file" goes.
    Promise<std::optional<ProjectModel>> Send(const std::filesystem::path& archivePath,
                                              std::vector<std::pair<std::string, std::string>> members, size_t fileAt);
    Promise<std::optional<ProjectModel>> WithFolder(
        const std::filesystem::path& folderPath, const std::string& logText,
        std::function<Promise<std::optional<ProjectModel>>(const std::filesystem::path&)> send);

    Network::INetworkManager& _networkManager;
    Authentication::ISession& _session;
    Configuration::ConfigurationManager& _configurationManager;
    std::string _baseEndpoint;
};

}  // namespace KIVO::Core
