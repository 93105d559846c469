#include "community/avatar_inventory/avatar_inventory_service.h"

#include "core/network/network_manager.h"
#include "engine/engine.h"
#include "engine/host/host.h"

namespace KIVO::Core::AvatarInventory {

using namespace Core::Network;

AvatarInventoryService::AvatarInventoryService(INetworkManager& networkManager, Authentication::ISession& session,
                                               std::string endpoint)
    : _networkManager(networkManager), _session(session), _avatarInventoryEndpoint(std::move(endpoint)) {}

std::string AvatarInventoryService::GetBundleName() {
    return Engine::Current().GetHost().RunningPlatform() == Platform::IPhone ? IOS_BUNDLE : ANDROID_BUNDLE;
}

Headers AvatarInventoryService::GenerateHeaders() const {
    return Community::MakeHeaders({{"Content-Type", "application/xml"},
                                   {"Accept", "application/xml"},
                                   {"csrfToken", Community::AccessTokenOf(_session)}});
}

Promise<std::string> AvatarInventoryService::Fetch(const std::string& address) {
    return Community::Otherwise<std::string>(
        _networkManager.HTTPService()
            .Get(address, nullptr, GenerateHeaders(), true, Community::PLAY_ACCOUNT, true)
            .Then(Owner::Forever(),
                  [](const HTTPResponse& response) {
                      Log::Info(response.Text());
                      return response.Text();
                  }),
        std::string());
}

Promise<std::string> AvatarInventoryService::GetItemsList() {
    return Fetch(_avatarInventoryEndpoint + _itemsApi + "?request.platform=" + GetBundleName());
}

Promise<std::string> AvatarInventoryService::GetActiveOutfit() {
    return Fetch(_avatarInventoryEndpoint + _outfitApi);
}

}  // namespace KIVO::Core::AvatarInventory
