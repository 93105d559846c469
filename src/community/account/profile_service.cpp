#include "community/account/profile_service.h"

#include "base/json_record.h"

namespace KIVO::KIVOID {

using namespace Core::Network;
using Core::Authentication::IUserProfile;

Promise<std::shared_ptr<IUserProfile>> ProfileService::Download() {
    const auto& openId = _configurationManager.openIDConfiguration;
    const std::string endpoint = openId ? openId->UserInfoEndpoint : "";
    const int generation = _generation;
    // Not cached: the memory cache keys by address, and user info is one address for every user.
    return _networkManager.HTTPService()
        .Get(endpoint, nullptr, nullptr, true, 0, false)
        .Then(this, [this, generation](const HTTPResponse& response) {
            if (generation != _generation) throw std::runtime_error("The profile was cleared meanwhile");
            auto model = FromJsonText<UserProfileModel>(response.Text(), JsonMatch::IgnoreCase);
            auto profile = std::make_shared<UserProfileAdapter>(std::move(model));
            _userProfile = profile;
            return _avatarService.FetchAvatar(profile->UserID(), _profileSettings.ImageType())
                .Then(this, [this, profile](const std::shared_ptr<Texture>& avatar) {
                    profile->SetAvatar(avatar);
                    OnProfileUpdateEvent.Raise();
                    return std::shared_ptr<IUserProfile>(profile);
                });
        });
}

void ProfileService::Clear() {
    _userProfile.reset();
    ++_generation;
}

}  // namespace KIVO::KIVOID
