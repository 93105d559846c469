#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/promise.h"
#include "community/common/community_client.h"

namespace KIVO::Core::Configuration {
class ApplicationConfiguration;
}

namespace KIVO::Gallery {

/// The album being built.
class CreateAlbumModel {
public:
    explicit CreateAlbumModel(std::string id) : _albumId(std::move(id)) {}
    const std::string& AlbumId() const { return _albumId; }
    const std::string& AlbumName() const { return _albumName; }
    void SetAlbumName(std::string name) { _albumName = std::move(name); }
    const std::string& AlbumTag() const { return _albumTag; }
    void SetAlbumTag(std::string tag) { _albumTag = std::move(tag); }
    const std::string& AlbumDescription() const { return _albumDescription; }
    void SetAlbumDescription(std::string description) { _albumDescription = std::move(description); }

private:
    std::string _albumId, _albumName, _albumTag, _albumDescription;
};
using Album = std::shared_ptr<CreateAlbumModel>;

}  // namespace KIVO::Gallery

namespace KIVO::Core {

/// The root object keeps the gallery under this name.
class IGalleryService {
public:
    virtual ~IGalleryService() = default;
    /// Creates an album with the title, tag and description, uploads the picture and finishes the album;
    /// `onCompleteCallback`, which may be empty, is called once with whether every step succeeded.
    virtual void UploadPicture(const std::string& albumName, const std::string& albumTag,
                               const std::string& albumDescription, std::string imageBytes,
                               std::function<void(bool)> onCompleteCallback) = 0;
};

}  // namespace KIVO::Core

namespace KIVO::Gallery {

/// The client of the gallery service. Every request is signed at level 10 and carries the access token in a
/// "csrfToken" header too.
class GalleryService final : public Core::IGalleryService {
public:
    static constexpr const char* _createAlbumApi = "api/v1/albums";
    static constexpr const char* _nameAlbumApi = "title";
    static constexpr const char* _uploadImageApi = "image";
    static constexpr const char* _tagAlbumApi = "catalog-tag";
    static constexpr const char* _descriptionAlbumApi = "description";
    static constexpr const char* _finishUploadApi = "finish";

    /// All outlive the service; `endpoint` ends in "/".
    GalleryService(Core::Network::INetworkManager& networkManager, Core::Authentication::ISession& session,
                   Core::Configuration::ConfigurationManager& configurationManager, std::string endpoint);

    void UploadPicture(const std::string& albumName, const std::string& albumTag, const std::string& albumDescription,
                       std::string imageBytes, std::function<void(bool)> onCompleteCallback) override;

    Promise<Album> CreateNewAlbum();
    Promise<Album> NameAlbum(Album model, const std::string& albumName);
    Promise<Album> TagAlbum(Album model, const std::string& albumTag);
    Promise<Album> SetAlbumDescription(Album model, const std::string& albumDescription);
    Promise<bool> UploadPicture(Album model, std::string pictureData);
    Promise<bool> FinalizePictureUpload(Album model);

    /// The album of the creation answer: its body without double quotes is the id.
    static Album OnCreateNewAlbum(const Core::Network::HTTPResponse& response);
    /// A failed creation gives no album, on which the next step fails without sending.
    static Album OnAlbumCreationFailed(const std::exception& exception);
    static Album UpdateAlbumName(Album model, const std::string& name);
    static Album UpdateAlbumTag(Album model, const std::string& albumTag);
    static Album UpdateAlbumDescripton(Album model, const std::string& albumDescription);

private:
    Core::Network::Headers GenerateHeaders() const;
    Core::Network::Headers GenerateTagEndpointHeaders() const;
    Core::Network::Headers GenerateFormHeaders() const;
    /// *albums* "/" id "/" `step`; throws for a missing model.
    std::string AlbumAddress(const Album& model, const char* step) const;
    Promise<Album> PostStep(Album model, const char* step, Json body, Core::Network::Headers headers);

    Core::Network::INetworkManager& _networkManager;
    Core::Authentication::ISession& _session;
    Core::Configuration::ConfigurationManager& _configurationManager;
    std::string _galeryEndpoint;
};

/// The search service's list of gallery tags.
class GalleryServiceHelper {
public:
    /// The search service's base address and "/api/v3/tag/_search"; set once at start-up.
    static std::string _supportedTagsEndpoint;

    /// Rejects, sending nothing, when the friends configuration cannot be read.
    static Promise<Json> GetTagsList(Core::Network::IHTTPService& httpService,
                                     const Core::Configuration::ApplicationConfiguration* appConfig);
    static Core::Network::Headers GenerateTagsHeaders(const Core::Configuration::ApplicationConfiguration* appConfig);
    static std::string CreateSearchQuery();
};

}  // namespace KIVO::Gallery
