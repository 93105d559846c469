/*
 * Connects two users through a short-lived token: one side fetches the token and its QR picture,
 * the other verifies it, and the resulting connections can be listed page by page and deleted.
 * Requests share one pattern, with the base address plus a path constant, fresh headers from the
 * session and the PLAY_ACCOUNT level. Replies are read into models, decoded into a texture or
 * dropped where success alone matters. When a call fails with a CoreNetworkException, the two
 * predicates at the end tell its cause from the message in the reply body.
 */
#include "community/proximity/proximity_service.h"

#include "base/crypto.h"
#include "base/json.h"
#include "base/json_record.h"
#include "base/log.h"
#include "core/authentication/authentication_provider.h"
#include "core/configuration/configuration_manager.h"
#include "core/network/network_manager.h"
#include "core/root/kivo_root.h"
#include "engine/render/texture.h"

namespace KIVO::Core {

using namespace Network;
using Community::PathSegment;
using Community::QueryValue;

namespace {

/// The text at "error.message" of the failure's body, or nothing.
std::optional<std::string> ErrorMessageOf(const CoreNetworkException& exception) {
    const Json body = Json::TryParse(exception.Response().Text());
    // A reply body need not be an object, so an array or a bare text gives nothing rather than a
    // failure inside the failure handling.
    if (!body.IsObject()) return std::nullopt;
    const Json message = body.AtPath("error.message");
    if (!message.IsString()) return std::nullopt;
    return message.AsString();
}

}  // namespace

std::string TokenModel::ToString() const {
    // Going through Json avoids the fixed six decimals of std::to_string, which would write 1.5 as
    // 1.500000.
    return "token = " + token + " expireDate = " + Json(expireDate).ToString();
}

// The root object and its session, configuration manager and network manager are dereferenced
// without a test, so all of them must exist before this constructor runs.
ProximityService::ProximityService(std::string baseUrl)
    : ProximityService(std::move(baseUrl), *KivoRoot::Instance()->session, *KivoRoot::Instance()->configurationManager,
                       *KivoRoot::Instance()->networkManager) {}

ProximityService::ProximityService(std::string baseUrl, Authentication::ISession& session,
                                   Configuration::ConfigurationManager& configurationManager,
                                   INetworkManager& networkManager)
    : _baseUrl(std::move(baseUrl)),
      _session(session),
      _configurationManager(configurationManager),
      _networkManager(networkManager) {}

// Built anew for each request, so the bearer value is taken from the session at that moment.
// Inside the class the name Headers means this method and hides the type of the same name.
Headers ProximityService::Headers() const {
    return Community::MakeHeaders({{"Content-Type", "application/json"},
                                   {"Accept", "application/json"},
                                   {"Authorization", Community::BearerOf(_session)}});
}

IHTTPService& ProximityService::Http() const {
    return _networkManager.HTTPService();
}

Promise<TokenModel> ProximityService::GetToken() {
    auto params = std::make_shared<StringMap>();
    params->Set("experience", Community::LowerExperience(_configurationManager));
    return Http()
        .Get(_baseUrl + _getTokenApi, params, Headers(), true, Community::PLAY_ACCOUNT, true)
        .Then(Owner::Forever(),
              [](const HTTPResponse& response) { return Community::ReadReply<TokenModel>(response); });
}

Promise<std::shared_ptr<Texture>> ProximityService::GetQrCode(const std::string& token) {
    return Community::Start<std::shared_ptr<Texture>>([&] {
        auto params = std::make_shared<StringMap>();
        params->Set("experience", Community::LowerExperience(_configurationManager));
        return Http()
            .Get(_baseUrl + _getQrImageApi + "/" + PathSegment(token), params, Headers(), true, Community::PLAY_ACCOUNT,
                 true)
            .Then(Owner::Forever(), [](const HTTPResponse& response) {
                // The reply's "token" field holds the picture as Base64 text, not the proximity
                // token that was passed in.
                const Json reply = Json::Parse(response.Text());
                if (!reply.IsObject() || !reply["token"].IsString()) {
                    throw JsonException("The QR reply holds no \"token\" text");
                }
                auto texture = Texture::Decode(FromBase64(reply["token"].AsString()));
                // Bytes that are valid Base64 may still not be a picture. Throwing here rejects
                // the promise, so a caller that gets a result has a texture and not null.
                if (!texture) throw FormatException("The QR reply's picture could not be decoded");
                return texture;
            });
    });
}

Promise<> ProximityService::VerifyToken(const std::string& token) {
    return Community::Start<void>([&] {
        // The experience is sent twice, in the query and in the body; one local value feeds both,
        // so they cannot differ.
        const std::string experience = Community::LowerExperience(_configurationManager);
        const std::string body = Json::Object({{"experience", experience}}).ToString();
        return Community::Done(
            Http().Post(_baseUrl + _verifyTokenApi + "/" + PathSegment(token) + "?experience=" + QueryValue(experience),
                        body, nullptr, nullptr, Headers(), true, Community::PLAY_ACCOUNT));
    });
}

// Resolves without a value, so the status is told by success or failure alone, and a failure's
// cause can be looked up with IsTokenExpired.
Promise<> ProximityService::GetStatus(const std::string& token) {
    return Community::Start<void>([&] {
        return Community::Done(Http().Get(_baseUrl + _statusApi + "/" + PathSegment(token), nullptr, Headers(), true,
                                          Community::PLAY_ACCOUNT, true));
    });
}

Promise<ProximityConnectionListModel> ProximityService::GetConnections(const std::optional<std::string>& nextBatch) {
    std::string address =
        _baseUrl + _connections + "?experience=" + QueryValue(Community::LowerExperience(_configurationManager));
    // A value that is present but empty would still add "&nextBatch=". Callers should therefore
    // stop at an empty NextBatch, and pass nothing for the first page.
    if (nextBatch) address += "&nextBatch=" + QueryValue(*nextBatch);
    return Http()
        .Get(address, nullptr, Headers(), true, Community::PLAY_ACCOUNT, true)
        .Then(Owner::Forever(), [](const HTTPResponse& response) {
            return Community::ReadReply<ProximityConnectionListModel>(response);
        });
}

// Expects the ProximityConnectionId of a listed connection, not the friend's user id.
Promise<> ProximityService::DeleteConnection(const std::string& connectionId) {
    return Community::Start<void>([&] {
        return Community::Done(Http().Delete(_baseUrl + _deleteConnection + "/" + PathSegment(connectionId), nullptr,
                                             Headers(), true, Community::PLAY_ACCOUNT));
    });
}

bool ProximityService::IsTokenExpired(const CoreNetworkException& exception) {
    // The whole message must match, letter case included, so a reworded reply counts as not
    // expired. A failure without a message also gives false, since an empty optional differs from
    // one that holds text.
    return ErrorMessageOf(exception) == std::optional<std::string>(TOKEN_EXPIRED);
}

bool ProximityService::IsAlreadyFriend(const CoreNetworkException& exception) {
    const auto message = ErrorMessageOf(exception);
    // Logged whether or not it matches, so the text of other failures passed in here shows up in
    // the log too.
    if (message) Log::Info(*message);
    return message == std::optional<std::string>(ALREADY_FRIENDS);
}

}  // namespace KIVO::Core
