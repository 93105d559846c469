#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/lifetime.h"
#include "base/promise.h"

namespace KIVO {
struct Sprite;
class Texture;
}  // namespace KIVO

namespace KIVO::Core::Network {
class INetworkManager;
}

namespace KIVO::Core {

/// Pictures downloaded by address, kept in memory for the run under a digest of the address.
class SpriteCache : public Tracked {
public:
    /// `networkManager` outlives the cache.
    explicit SpriteCache(Network::INetworkManager& networkManager) : _networkManager(networkManager) {}

    /// The kept or downloaded sprite, or null after a failure, which is logged and not kept. Never rejects. Throws
    /// `UriFormatException` at the call for a text that is no absolute URI.
    Promise<std::shared_ptr<Sprite>> GetCachedSprite(const std::string& url);
    /// The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> CreateSprite(std::shared_ptr<Texture> texture);

private:
    Network::INetworkManager& _networkManager;
    std::map<std::string, std::shared_ptr<Sprite>> _spriteDict;
};

}  // namespace KIVO::Core
