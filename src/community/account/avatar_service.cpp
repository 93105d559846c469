/*
 * Builds a picture's address from the configured endpoint, the user id and the picture kind, and
 * fetches the texture there. A batch is a set of single fetches joined into one promise, so both
 * share the same address rules and failures.
 */
#include "community/account/avatar_service.h"

#include "base/errors.h"
#include "base/json.h"
#include "base/uri.h"
#include "core/network/http_response.h"

namespace KIVO::KIVOID {

using namespace Core::Network;

namespace {}  // namespace

std::string AvatarService::NameOf(AvatarImageType avatarType) {
    switch (avatarType) {
        case AvatarImageType::Head: return "Head";
        case AvatarImageType::BigHead: return "BigHead";
        case AvatarImageType::Large: return "Large";
    }
    // FetchAvatar calls this while building the address, so the exception leaves it directly
    // instead of as a rejected promise.
    throw ArgumentException("Unknown avatar image type");
}

Promise<std::shared_ptr<Texture>> AvatarService::FetchAvatar(const std::string& userGuid, AvatarImageType avatarType) {
    const auto& configuration = _configurationManager.applicationConfiguration;
    // Looked up at each call, so a newly downloaded configuration counts from the next fetch.
    const Json* endpoint =
        configuration && configuration->Endpoints() ? configuration->Endpoints()->Find("avatarservice") : nullptr;
    if (!endpoint || !endpoint->IsString()) {
        return Promise<std::shared_ptr<Texture>>::Rejected(
            std::out_of_range("The application configuration has no endpoint 'avatarservice'"));
    }
    // No slash is added after the endpoint, so its text must end with one. The id "a/b" becomes
    // "a%2Fb" and stays one segment.
    const std::string uri =
        endpoint->AsString() + "api/v3/avatar/" + Uri::EscapeDataString(userGuid) + "/" + NameOf(avatarType);
    return _networkManager.HTTPService()
        .GetTexture(uri, nullptr, nullptr, false, 0)
        .Then(this, [](const HTTPResponse& response) {
            std::shared_ptr<Texture> texture = response.Texture();
            if (!texture) throw std::runtime_error("Data from avatar service was null");
            return texture;
        });
}

Promise<std::vector<std::shared_ptr<Texture>>> AvatarService::FetchAvatarBatch(
    const std::vector<std::string>& userGuids, AvatarImageType avatarType) {
    std::vector<Promise<std::shared_ptr<Texture>>> pictures;
    for (const std::string& userGuid : userGuids) pictures.push_back(FetchAvatar(userGuid, avatarType));
    return All(pictures);
}

}  // namespace KIVO::KIVOID
