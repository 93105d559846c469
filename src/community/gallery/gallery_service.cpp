/*
 * Publishes a picture through a chain of requests: create an album, set its title, tag and
 * description, send the image, then finish the album. A shared album model travels down the chain,
 * and each step needs the id that the creation reply supplied. The model's title, tag and
 * description are updated only after the service has accepted them. A failed creation travels on
 * as a null album until the next step rejects it, and the end of the chain turns rejections into a
 * false result. Separately, the helper class fetches the list of known tags from the search
 * service, and GalleryTags looks up entries in such a list.
 */
#include "community/gallery/gallery_service.h"

#include "base/log.h"
#include "base/strings.h"
#include "community/gallery/gallery_tags.h"
#include "core/configuration/application_configuration.h"
#include "core/configuration/application_configuration_friends_list.h"
#include "core/configuration/configuration_manager.h"
#include "core/localization/localization_manager.h"
#include "core/network/network_manager.h"
#include "engine/web/multipart_form.h"

namespace KIVO::Gallery {

using namespace Core::Network;

std::optional<std::string> GalleryTags::GetGuidByIndex(int index) const {
    // The negative test must precede the cast, which would turn -1 into a huge unsigned number.
    // With three tags, index 2 gives the last guid, and 3 or -1 gives nothing.
    if (index < 0 || static_cast<size_t>(index) >= galleryTags.size()) return std::nullopt;
    return galleryTags[static_cast<size_t>(index)].guid;
}

std::optional<std::string> GalleryTags::GetGuidByTag(const std::string& tag) const {
    for (const GalleryTag& entry : galleryTags) {
        // The first equal entry wins; a later duplicate of the tag is not reached.
        if (entry.tag == tag) return entry.guid;
    }
    return std::nullopt;
}

GalleryService::GalleryService(INetworkManager& networkManager, Core::Authentication::ISession& session,
                               Core::Configuration::ConfigurationManager& configurationManager, std::string endpoint)
    : _networkManager(networkManager),
      _session(session),
      _configurationManager(configurationManager),
      _galeryEndpoint(std::move(endpoint)) {}

// The token is taken from the session each time headers are built, so every request carries the
// one that is current at that moment.
Headers GalleryService::GenerateHeaders() const {
    return Community::MakeHeaders({{"Content-Type", "application/json"},
                                   {"Accept", "application/json"},
                                   {"csrfToken", Community::AccessTokenOf(_session)}});
}

// The tagging request carries the token as bearer authorization and has no "csrfToken" entry,
// unlike the other album requests.
Headers GalleryService::GenerateTagEndpointHeaders() const {
    return Community::MakeHeaders({{"Content-Type", "application/json"},
                                   {"Accept", "application/json"},
                                   {"Authorization", Community::BearerOf(_session)}});
}

// Leaves out the content type, because UploadPicture has to add the one that belongs to its form.
Headers GalleryService::GenerateFormHeaders() const {
    return Community::MakeHeaders({{"Accept", "application/json"}, {"csrfToken", Community::AccessTokenOf(_session)}});
}

std::string GalleryService::AlbumAddress(const Album& model, const char* step) const {
    // This check is what stops the chain after a failed creation: the null album reaches
    // NameAlbum, whose request needs an address, and the exception rejects the promise before
    // anything is sent. For the id "a1" and the step "title" the result is the endpoint followed
    // by "api/v1/albums/a1/title".
    if (!model) throw std::runtime_error("There is no album");
    return _galeryEndpoint + _createAlbumApi + "/" + Community::PathSegment(model->AlbumId()) + "/" + step;
}

Promise<Album> GalleryService::CreateNewAlbum() {
    const auto& localization = Core::LocalizationManager::Instance();
    // Taken once, so that the experience and the name below come from the same configuration.
    // Without one, both are sent as empty strings; without a localization manager the culture
    // falls back to "en-US".
    const auto configuration = _configurationManager.applicationConfiguration;
    Json body = Json::Object();
    body.Set("Culture", localization ? localization->CurrentLocale().SiteCoreLocale() : "en-US");
    body.Set("Experiences", Json::Array({configuration ? configuration->Experience() : ""}));
    body.Set("SystemTags", Json::Array({configuration ? configuration->Name() : ""}));
    body.Set("ContextUrl", "");
    return _networkManager.HTTPService()
        .Post(_galeryEndpoint + _createAlbumApi, body.ToString(), nullptr, nullptr, GenerateHeaders(), true,
              Community::PLAY_ACCOUNT)
        .Then(Owner::Forever(), OnCreateNewAlbum)
        .Catch(Owner::Forever(), OnAlbumCreationFailed);
}

Album GalleryService::OnCreateNewAlbum(const HTTPResponse& response) {
    std::string id = response.Text();
    // The reply is a quoted JSON string, so "a1" with its quotes becomes a1. Left in, the quotes
    // would end up in the address of every later step.
    std::erase(id, '"');
    return std::make_shared<CreateAlbumModel>(id);
}

Album GalleryService::OnAlbumCreationFailed(const std::exception&) {
    return nullptr;
}

// Changes the shared object and returns the same pointer, so everyone holding the album sees the
// new name. The album must not be null; NameAlbum ensures this, since PostStep resolves only after
// an address could be built from it.
Album GalleryService::UpdateAlbumName(Album model, const std::string& name) {
    model->SetAlbumName(name);
    return model;
}

Album GalleryService::UpdateAlbumTag(Album model, const std::string& albumTag) {
    model->SetAlbumTag(albumTag);
    return model;
}

Album GalleryService::UpdateAlbumDescripton(Album model, const std::string& albumDescription) {
    model->SetAlbumDescription(albumDescription);
    return model;
}

// Sends one change to the album and resolves to the same album, ignoring the reply's body. The
// handler holds its own shared pointer, which keeps the album alive until the reply arrives. The
// callers update the model in a following handler, so a rejected request leaves it as it was.
Promise<Album> GalleryService::PostStep(Album model, const char* step, Json body, Headers headers) {
    return Community::Start<Album>([&] {
        return _networkManager.HTTPService()
            .Post(AlbumAddress(model, step), body.ToString(), nullptr, nullptr, headers, true, Community::PLAY_ACCOUNT)
            .Then(Owner::Forever(), [model](const HTTPResponse&) { return model; });
    });
}

// An empty name is sent as well, whereas an empty tag or description skips its request.
Promise<Album> GalleryService::NameAlbum(Album model, const std::string& albumName) {
    return PostStep(model, _nameAlbumApi, Json::Object({{"Text", albumName}}), GenerateHeaders())
        .Then(Owner::Forever(), [albumName](const Album& album) { return UpdateAlbumName(album, albumName); });
}

Promise<Album> GalleryService::TagAlbum(Album model, const std::string& albumTag) {
    // The tag is optional: without one the album passes straight on to the next step and no
    // request is made.
    if (albumTag.empty()) return Promise<Album>::Resolved(model);
    const Json body = Json::Object({{"Tag", albumTag}});
    Log::Info(body.ToString());
    return PostStep(model, _tagAlbumApi, body, GenerateTagEndpointHeaders())
        .Then(Owner::Forever(), [albumTag](const Album& album) { return UpdateAlbumTag(album, albumTag); });
}

Promise<Album> GalleryService::SetAlbumDescription(Album model, const std::string& albumDescription) {
    // Skipped in the same way as an empty tag, so the picture can be sent without a description.
    if (albumDescription.empty()) return Promise<Album>::Resolved(model);
    return PostStep(model, _descriptionAlbumApi, Json::Object({{"Text", albumDescription}}), GenerateHeaders())
        .Then(Owner::Forever(),
              [albumDescription](const Album& album) { return UpdateAlbumDescripton(album, albumDescription); });
}

// Can fail in two ways: a failed upload rejects the promise, while a failed finishing request
// resolves it to false. Callers have to handle both. The reply handler uses `this`, so the service
// must still exist when the reply arrives.
Promise<bool> GalleryService::UploadPicture(Album model, std::string pictureData) {
    return Community::Start<bool>([&] {
        auto form = std::make_shared<MultipartForm>();
        form->AddFile("file", "file", "application/octet-stream", std::move(pictureData));
        auto headers = GenerateFormHeaders();
        // The value has to come from this very form, because it names the boundary that separates
        // the parts; a fixed multipart type would leave the receiver unable to split the body.
        headers->Set("Content-Type", form->ContentType());
        return _networkManager.HTTPService()
            .Post(AlbumAddress(model, _uploadImageApi), std::nullopt, form, nullptr, headers, true,
                  Community::PLAY_ACCOUNT)
            .Then(Owner::Forever(), [this, model](const HTTPResponse&) { return FinalizePictureUpload(model); });
    });
}

// Turns any failure, a null album included, into false instead of a rejection.
Promise<bool> GalleryService::FinalizePictureUpload(Album model) {
    return Community::Otherwise<bool>(Community::Start<bool>([&] {
                                          return _networkManager.HTTPService()
                                              .Post(AlbumAddress(model, _finishUploadApi), "{}", nullptr, nullptr,
                                                    GenerateHeaders(), true, Community::PLAY_ACCOUNT)
                                              .Then(Owner::Forever(), [](const HTTPResponse&) { return true; });
                                      }),
                                      false);
}

void GalleryService::UploadPicture(const std::string& albumName, const std::string& albumTag,
                                   const std::string& albumDescription, std::string imageBytes,
                                   std::function<void(bool)> onCompleteCallback) {
    // Gives the chain one function to call whether or not the caller supplied a callback.
    const auto complete = [onCompleteCallback](bool success) {
        if (onCompleteCallback) onCompleteCallback(success);
    };
    // Each step starts only after the promise of the one before has resolved, and a rejection
    // skips the remaining steps and lands in the final handler. The texts are captured by copy
    // because the parameters are references that may be gone when the replies arrive. The picture
    // is moved into its handler and copied once more when it is passed to the upload. A false from
    // the finishing step reaches `complete` by the normal path, not through the final handler.
    CreateNewAlbum()
        .Then(Owner::Forever(), [this, albumName](const Album& model) { return NameAlbum(model, albumName); })
        .Then(Owner::Forever(), [this, albumTag](const Album& model) { return TagAlbum(model, albumTag); })
        .Then(Owner::Forever(),
              [this, albumDescription](const Album& model) { return SetAlbumDescription(model, albumDescription); })
        .Then(Owner::Forever(), [this, imageBytes = std::move(imageBytes)](
                                    const Album& model) { return UploadPicture(model, imageBytes); })
        .Then(Owner::Forever(), complete)
        .Catch(Owner::Forever(), [complete](const std::exception&) { complete(false); });
}

// GetTagsList posts to whatever this holds, so the gallery's creation step has to assign it
// beforehand.
std::string GalleryServiceHelper::_supportedTagsEndpoint;

// The key comes from the friends configuration, the same one that the user search sends. No
// session is involved, so the tags can be fetched without an access token.
Headers GalleryServiceHelper::GenerateTagsHeaders(const Core::Configuration::ApplicationConfiguration* appConfig) {
    const auto friendsList = Core::Configuration::ApplicationConfigurationFriendsList::GetFriendsList(appConfig);
    if (!friendsList) {
        throw Core::Configuration::ConfigurationParsingException("Could not find required fields for FriendsList");
    }
    return Community::MakeHeaders({{"Content-Type", "application/json"},
                                   {"Accept", "application/json"},
                                   {"x-api-key", friendsList->SearchKey},
                                   {"CACHE-CONTROL", "no-cache"}});
}

// A filter only includes or excludes, so the hits are not ranked by relevance. "_source" limits
// each hit to the two named fields. The explicit size is needed because a search otherwise returns
// just a small first page; tags beyond 5000 would not be included.
std::string GalleryServiceHelper::CreateSearchQuery() {
    const Json filter = Json::Array({Json::Object({{"term", Json::Object({{"language", "en-US"}})}})});
    Json query = Json::Object({{"query", Json::Object({{"bool", Json::Object({{"filter", filter}})}})}});
    query.Set("_source", Json::Array({"invariantId", "title"}));
    query.Set("size", 5000);
    return query.ToString();
}

Promise<Json> GalleryServiceHelper::GetTagsList(IHTTPService& httpService,
                                                const Core::Configuration::ApplicationConfiguration* appConfig) {
    return Community::Start<Json>([&] {
        return httpService
            .Post(_supportedTagsEndpoint, CreateSearchQuery(), nullptr, nullptr, GenerateTagsHeaders(appConfig), false,
                  0)
            .Then(Owner::Forever(), [](const HTTPResponse& response) {
                Json reply = Json::Parse(response.Text());
                // Only the outermost shape is checked here. The reply is handed over whole, so
                // finding the hits inside it is left to the caller.
                if (!reply.IsObject()) throw JsonException("The tag list is not a JSON object");
                return reply;
            });
    });
}

}  // namespace KIVO::Gallery
