/*
 * Packs robot project folders into zip archives, sends them as Base64 text inside JSON, and lists,
 * downloads, shares and deletes the projects that the service keeps. A folder goes through
 * WithFolder and CreateKXQFile to UploadProject or UpdateProject, and both end in Send, which
 * filters the archive in memory before it posts it. Headers and the experience value are built
 * anew for each request from the session and configuration held by reference. Continuations that
 * wait for a reply capture only values, so none of them touches the service object. Failures
 * mostly end as an empty value through Otherwise, and calls that put an id in the address run
 * inside Start so that a refused id ends the same way.
 */
#include "community/code_sharing/truvo_service.h"

#include <cmath>

#include "base/crypto.h"
#include "base/files.h"
#include "base/json_record.h"
#include "base/log.h"
#include "base/zip.h"
#include "community/code_sharing/utf_text.h"
#include "core/network/network_manager.h"
#include "core/root/kivo_root.h"

namespace KIVO::Core {

using namespace Network;
using namespace Truvo::Models;
namespace fs = std::filesystem;

namespace {

/// The service's seconds are taken to whole milliseconds first, as the date they stand for holds no finer part; the
/// shown form then drops the milliseconds.
std::string DateOfSeconds(double seconds) {
    // 12.9996 s becomes 13000 ms and shows as second 13, while 12.9994 s becomes 12999 ms and
    // shows as second 12.
    const double milliseconds = std::round(seconds * 1000);
    // Floor, not truncation, keeps times before 1970 in order: -0.5 s gives -500 ms and then
    // second -1, where a plain cast would give 0.
    return Community::GeneralDateTime(static_cast<int64_t>(std::floor(milliseconds / 1000)));
}

}  // namespace

// Derives the two shown dates from the raw seconds, so it has to run once CreatedAt and UpdatedAt
// hold their values; a later change to either does not reach the text until this runs again.
void ProjectModel::AfterRead() {
    CreationDate = DateOfSeconds(CreatedAt);
    ModificationDate = DateOfSeconds(UpdatedAt);
}

// Accepts the two forms in which the content may arrive: a Base64 string, or an array with one
// number per byte, so that [75, 88] gives "KX". An empty array gives an empty file; any other kind
// of value throws.
std::string FileStruct::Bytes() const {
    if (data.IsString()) return FromBase64(data.AsString());
    if (!data.IsArray()) throw FormatException("The file holds neither bytes nor Base64 text");
    std::string bytes;
    for (const Json& value : data.Items()) {
        const int64_t byte = value.AsInt64();
        // Tested before the cast, which would otherwise turn 256 into 0 and corrupt the file
        // without a sign.
        if (byte < 0 || byte > 255) throw FormatException("A byte of the file is out of range");
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

// Takes the configuration manager from the root object, so the root and its manager must exist
// before a service is built this way; the other constructor has no such need.
TruvoService::TruvoService(INetworkManager& networkManager, Authentication::ISession& session, std::string baseUrl)
    : TruvoService(networkManager, session, *KivoRoot::Instance()->configurationManager, std::move(baseUrl)) {}

// The stored base ends in "/", because endpoint names are appended to it directly: base "X" and
// "list" give "X/api/v1/code/list".
TruvoService::TruvoService(INetworkManager& networkManager, Authentication::ISession& session,
                           Configuration::ConfigurationManager& configurationManager, std::string baseUrl)
    : _networkManager(networkManager),
      _session(session),
      _configurationManager(configurationManager),
      _baseEndpoint(std::move(baseUrl) + "/api/v1/code/") {}

// Reads the token at the moment of the call, so each request carries the session's current one. Do
// not keep the result for later requests.
Headers TruvoService::GenerateHeaders() const {
    return Community::MakeHeaders({{"Authorization", Community::BearerOf(_session)}, {"accept", "application/json"}});
}

// Fills the id into a template: "$/download" with the id "a b" ends in "a%20b/download".
// PathSegment throws for an id that cannot stand in an address, so callers run this inside Start
// to get a rejection instead of an exception.
std::string TruvoService::Endpoint(const char* pathTemplate, const std::string& codeId) const {
    std::string path = pathTemplate;
    // Only the first "$" is a placeholder. A template without one is used as it is, and the id is
    // then not checked.
    if (const size_t at = path.find('$'); at != std::string::npos) path.replace(at, 1, Community::PathSegment(codeId));
    return _baseEndpoint + path;
}

Params TruvoService::ExperienceParams() const {
    auto params = std::make_shared<StringMap>();
    params->Set("experience", Community::LowerExperience(_configurationManager));
    return params;
}

// Looks at the last component only and respects case: "src/main.json" passes, while "main.JSON",
// "main.json.bak" and "a.json/b" do not. A bare ".json" fails as well, since its dot stands at 0
// and nothing comes before it.
bool TruvoService::IsJsonFile(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    return dot != std::string_view::npos && dot > 0 && file.substr(dot) == ".json";
}

fs::path TruvoService::CreateKXQFile(const fs::path& folderPath) {
    // A path with a closing slash has no filename part, so "a/b/" is brought back to "a/b";
    // otherwise the archive would get no name and land inside the folder.
    const fs::path folder = folderPath.lexically_normal().has_filename() ? folderPath.lexically_normal()
                                                                         : folderPath.lexically_normal().parent_path();
    // symlink_status looks at the path itself, so a link to a folder is refused here just like a
    // missing folder.
    if (!fs::is_directory(fs::symlink_status(folder))) {
        throw IOException("There is no project folder " + folder.filename().string());
    }
    // The archive lies beside the folder, not in it, so the walk below cannot meet it.
    const fs::path archive = folder.parent_path() / (folder.filename().string() + ".kxq");
    // Removed before packing, so that when reading a file throws, no archive of an earlier run is
    // left to be taken for the new one.
    RemoveFile(archive);
    std::vector<ZipEntry> entries;
    // Links are not followed, so that a project cannot pack files from elsewhere on the device.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        // Describes the entry itself; a status that followed links would never report one, and the
        // test below would let linked files in.
        const fs::file_status status = it->symlink_status();
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (fs::is_symlink(status)) continue;
        if (fs::is_directory(status)) {
            // The closing slash marks a folder in a zip and keeps empty folders in the archive.
            entries.push_back({name + "/", ""});
        } else if (fs::is_regular_file(status)) {
            entries.push_back({name, ReadFile(it->path())});
        }
    }
    // Directory iteration has no fixed order. Sorting by name gives the same tree the same order
    // of entries, and puts "lib/" before "lib/a.json".
    std::ranges::sort(entries, {}, &ZipEntry::name);
    WriteFileAtomically(archive, WriteZip(entries));
    return archive;
}

// Reads the whole archive, keeps a subset and packs it again; the file at the path stays as it
// was. The result may be far smaller than the archive, and it is this result that Send measures.
std::optional<std::string> TruvoService::PrepareProjectForSending(const fs::path& path) {
    try {
        std::vector<ZipEntry> kept;
        // The limits stop an archive of more than 10,000 entries or 64 MiB unpacked; that ends in
        // the catch below like an unreadable file.
        for (ZipEntry& entry : ReadZip(ReadFile(path), ZipLimits{MAX_ENTRIES, MAX_UNPACKED_BYTES})) {
            if (entry.IsFolder()) {
                kept.push_back({entry.name, ""});
            } else if (IsJsonFile(entry.name)) {
                // TextOf takes off a mark that is already there, so a file that has one does not
                // get a second, and UTF-16 files become UTF-8 first.
                kept.push_back({entry.name, std::string(UTF8_BYTE_ORDER_MARK) + TextOf(entry.bytes)});
            }
        }
        // Packed in memory: no temporary archive is left beside the project whatever happens.
        return ToBase64(WriteZip(kept));
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception : ") + error.what());
        return std::nullopt;
    }
}

void TruvoService::SaveProject(std::string_view data, const fs::path& path) {
    WriteFileAtomically(path, data);
}

// No id goes into this address, so there is nothing to refuse before sending and Start is not
// needed.
Promise<std::optional<ProjectsListModel>> TruvoService::GetMyProjectList() {
    using Result = std::optional<ProjectsListModel>;
    return Community::Otherwise<Result>(_networkManager.HTTPService()
                                            .Get(_baseEndpoint + _projectListEndpoint, ExperienceParams(),
                                                 GenerateHeaders(), true, Community::PLAY_ACCOUNT, true)
                                            .Then(Owner::Forever(),
                                                  [](const HTTPResponse& response) {
                                                      // A body that does not fit the model throws here,
                                                      // and Otherwise turns that into nullopt just like a
                                                      // network failure.
                                                      return Result(Community::ReadReply<ProjectsListModel>(response));
                                                  }),
                                        std::nullopt);
}

// Takes the same route as GetMyProjectList and differs only in the endpoint.
Promise<std::optional<ProjectsListModel>> TruvoService::GetProjectsSharedWithMe() {
    using Result = std::optional<ProjectsListModel>;
    return Community::Otherwise<Result>(_networkManager.HTTPService()
                                            .Get(_baseEndpoint + _sharedWthMeEndpoint, ExperienceParams(),
                                                 GenerateHeaders(), true, Community::PLAY_ACCOUNT, true)
                                            .Then(Owner::Forever(),
                                                  [](const HTTPResponse& response) {
                                                      return Result(Community::ReadReply<ProjectsListModel>(response));
                                                  }),
                                        std::nullopt);
}

// Common end of uploads and updates. `fileAt` is the index at which "file" is put among the
// members and must not exceed their number; preparation and the size test run before this returns.
Promise<std::optional<ProjectModel>> TruvoService::Send(const fs::path& archivePath,
                                                        std::vector<std::pair<std::string, std::string>> members,
                                                        size_t fileAt) {
    using Result = std::optional<ProjectModel>;
    const std::optional<std::string> file = PrepareProjectForSending(archivePath);
    // A failed preparation sends nothing: an empty "file" would replace the user's project with an empty one.
    if (!file) return Promise<Result>::Resolved(std::nullopt);
    // The limit counts Base64 characters, so 1,048,576 of them carry at most 786,432 bytes of zip,
    // and a text of exactly that length still passes. This rejection is returned outside
    // Otherwise, so the caller sees it as an error and not as nullopt.
    if (file->size() > MAX_ARCCHIVE_SIZE) return Promise<Result>::Rejected(std::runtime_error("File is too large."));
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(fileAt), {"file", *file});
    Json body = Json::Object();
    for (const auto& [key, value] : members) body.Set(key, value);
    return Community::Otherwise<Result>(
        _networkManager.HTTPService()
            .Post(_baseEndpoint + _uploadEndpoint, body.ToString(), nullptr, nullptr, GenerateHeaders(), true,
                  Community::PLAY_ACCOUNT)
            .Then(Owner::Forever(),
                  [](const HTTPResponse& response) {
                      // This reply wraps the project in `data`, unlike the list replies, which are
                      // the model themselves.
                      return Result(Community::ReadReply<UploadProjectResponse>(response).data);
                  }),
        std::nullopt);
}

// Creates by `ID`, sent as "appGeneratedId", where an update names its project by "projectCodeId".
// The index 1 puts "file" right after "originalFileName".
Promise<std::optional<ProjectModel>> TruvoService::UploadProject(const fs::path& archivePath,
                                                                 const std::string& category,
                                                                 const std::string& buildName, const std::string& ID,
                                                                 const std::string& projectName) {
    return Send(archivePath,
                {{"originalFileName", archivePath.filename().string()},
                 {"projectName", projectName},
                 {"buildName", buildName},
                 {"category", category},
                 {"appGeneratedId", ID},
                 {"experience", Community::LowerExperience(_configurationManager)}},
                1);
}

Promise<std::optional<ProjectModel>> TruvoService::UpdateProject(
    const fs::path& archivePath, const std::string& category, const std::string& buildName,
    const std::string& projectCodeId, bool updateOriginalFileName, const std::string& projectName) {
    std::vector<std::pair<std::string, std::string>> members;
    if (updateOriginalFileName) members.emplace_back("originalFileName", archivePath.filename().string());
    // Taken before the other members are added: 1 when the file name is sent, 0 when it is not, so
    // "file" follows the name or comes first.
    const size_t fileAt = members.size();
    members.insert(members.end(), {{"projectName", projectName},
                                   {"projectCodeId", projectCodeId},
                                   {"buildName", buildName},
                                   {"category", category},
                                   {"experience", Community::LowerExperience(_configurationManager)}});
    return Send(archivePath, std::move(members), fileAt);
}

// Packs the folder, hands the archive to `send` and removes it once the promise settles, whether
// it succeeded or failed. The archive is only a temporary file: for the folder "p" a "p.kxq"
// beside it is replaced and then gone.
Promise<std::optional<ProjectModel>> TruvoService::WithFolder(
    const fs::path& folderPath, const std::string& logText,
    std::function<Promise<std::optional<ProjectModel>>(const fs::path&)> send) {
    using Result = std::optional<ProjectModel>;
    const fs::path archive = CreateKXQFile(folderPath);  // its errors reach the caller at once
    return send(archive)
        .Catch(Owner::Forever(),
               [logText](const std::exception& error) -> Result {
                   // Send has already turned network failures into nullopt, so what arrives here
                   // from the two callers below is its size rejection. Folder calls thus log it
                   // and answer nullopt, while direct calls reject.
                   Log::Error(logText + error.what());
                   return std::nullopt;
               })
        .Finally(Owner::Forever(), [archive] { RemoveFile(archive); });
}

Promise<std::optional<ProjectModel>> TruvoService::UploadFolderAsKXQFile(const fs::path& folderPath,
                                                                         const std::string& category,
                                                                         const std::string& buildName,
                                                                         const std::string& ID,
                                                                         const std::string& projectName) {
    // WithFolder calls this before it returns, so `this` is not needed while the reply is awaited.
    return WithFolder(folderPath, "Upload folder as KXQ file exception : ", [=, this](const fs::path& archive) {
        return UploadProject(archive, category, buildName, ID, projectName);
    });
}

Promise<std::optional<ProjectModel>> TruvoService::UpdateProjectWithFolder(
    const fs::path& folderPath, const std::string& category, const std::string& buildName,
    const std::string& projectCodeId, bool updateOriginalFileName, const std::string& projectName) {
    return WithFolder(folderPath, "Update with folder exception : ", [=, this](const fs::path& archive) {
        return UpdateProject(archive, category, buildName, projectCodeId, updateOriginalFileName, projectName);
    });
}

// An empty id would address the collection itself; PathSegment throws for it, and the caller gets
// false with nothing sent. The reply's body is not read.
Promise<bool> TruvoService::DeleteProject(const std::string& projectID) {
    // Capturing by reference is sound because Start runs the operation before it returns; only the
    // inner continuation outlives the call.
    return Community::Otherwise<bool>(Community::Start<bool>([&] {
                                          return _networkManager.HTTPService()
                                              .Delete(_baseEndpoint + Community::PathSegment(projectID),
                                                      ExperienceParams(), GenerateHeaders(), true,
                                                      Community::PLAY_ACCOUNT)
                                              .Then(Owner::Forever(), [](const HTTPResponse&) { return true; });
                                      }),
                                      false);
}

namespace {

/// The last component of a name that came from the service, cut at both kinds of slash; throws for one that names
/// no file of its own.
std::string DownloadedFileName(const std::string& originalFileName) {
    // Both slashes count, since a POSIX path would take "dir\a.kxq" as one name. "../a.kxq" and
    // "dir\a.kxq" both give "a.kxq".
    const size_t cut = originalFileName.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? originalFileName : originalFileName.substr(cut + 1);
    if (!IsSafeFileName(name)) throw FormatException("The project's file name \"" + name + "\" is not usable");
    return name;
}

}  // namespace

// `archiveSavePath` is the folder to write into; the file's name comes from the reply. The path is
// captured by value because the reply arrives after the call has returned.
Promise<std::string> TruvoService::DownloadProject(const std::string& projectCodeID, const fs::path& archiveSavePath) {
    return Community::Otherwise<std::string>(
        Community::Start<std::string>([&] {
            return _networkManager.HTTPService()
                .Get(Endpoint(_downloadEndpoint, projectCodeID), ExperienceParams(), GenerateHeaders(), true,
                     Community::PLAY_ACCOUNT, true)
                .Then(Owner::Forever(), [archiveSavePath](const HTTPResponse& response) {
                    const auto reply = Community::ReadReply<DownloadProjectResponse>(response);
                    // The name is checked and the content decoded before anything is written, so a
                    // bad reply leaves the disk untouched.
                    const fs::path file = archiveSavePath / DownloadedFileName(reply.data.originalFileName);
                    SaveProject(reply.data.file.Bytes(), file);
                    return file.string();
                });
        }),
        std::string());
}

// A missing list and an empty one mean the same: the member is left out. With neither list the
// request is still sent, holding only the experience, which goes in the body here and not in the
// query.
Promise<bool> TruvoService::UpdatePermissions(const std::string& projectCodeID,
                                              const std::optional<std::vector<std::string>>& friendsToAdd,
                                              const std::optional<std::vector<std::string>>& friendsToRemove) {
    return Community::Otherwise<bool>(
        Community::Start<bool>([&] {
            Json body = Json::Object({{"experience", Community::LowerExperience(_configurationManager)}});
            const auto list = [](const std::vector<std::string>& ids) {
                Json array = Json::Array();
                for (const std::string& id : ids) array.Add(id);
                return array;
            };
            if (friendsToAdd && !friendsToAdd->empty()) body.Set("addFriends", list(*friendsToAdd));
            if (friendsToRemove && !friendsToRemove->empty()) body.Set("removeFriends", list(*friendsToRemove));
            return _networkManager.HTTPService()
                .Post(Endpoint(_updatePermissionsEndpoint, projectCodeID), body.ToString(), nullptr, nullptr,
                      GenerateHeaders(), true, Community::PLAY_ACCOUNT)
                .Then(Owner::Forever(), [](const HTTPResponse&) { return true; });
        }),
        false);
}

// Fetches one page. An empty `nextPage` asks for the first and leaves "lastKey" out: "20" and ""
// send only size=20, while "20" and "k1" send lastKey=k1 as well. The size is passed on as given.
Promise<std::optional<FriendShareListModel>> TruvoService::GetSharedWith(const std::string& projectCodeID,
                                                                         const std::string& numberOfFriends,
                                                                         const std::string& nextPage) {
    using Result = std::optional<FriendShareListModel>;
    return Community::Otherwise<Result>(Community::Start<Result>([&] {
                                            auto params = std::make_shared<StringMap>();
                                            if (!nextPage.empty()) params->Set("lastKey", nextPage);
                                            params->Set("size", numberOfFriends);
                                            return _networkManager.HTTPService()
                                                .Get(Endpoint(_getSharedWithListEndpoint, projectCodeID), params,
                                                     GenerateHeaders(), true, Community::PLAY_ACCOUNT, true)
                                                .Then(Owner::Forever(), [](const HTTPResponse& response) {
                                                    return Result(Community::ReadReply<FriendShareListModel>(response));
                                                });
                                        }),
                                        std::nullopt);
}

}  // namespace KIVO::Core
