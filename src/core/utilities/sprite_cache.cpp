/*
 * Turns picture addresses into sprites and keeps each decoded one in a map, so a later request for
 * the same address is answered without the network. A miss goes through the HTTP service, and the
 * download's continuation builds the sprite, stores it and hands it on.
 */
#include "core/utilities/sprite_cache.h"

#include "base/crypto.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/uri.h"
#include "core/network/network_manager.h"
#include "engine/render/texture.h"

namespace KIVO::Core {

std::shared_ptr<Sprite> SpriteCache::CreateSprite(std::shared_ptr<Texture> texture) {
    auto sprite = Sprite::Create(std::move(texture));
    if (sprite) sprite->pivot = Vec2(0.5f);
    return sprite;
}

Promise<std::shared_ptr<Sprite>> SpriteCache::GetCachedSprite(const std::string& url) {
    // The result is dropped: the call is made for its exception, raised before any lookup or
    // download begins.
    Uri::Parse(url);
    const std::string key = ToHex(Sha256(url).substr(0, 16));
    if (const auto found = _spriteDict.find(key); found != _spriteDict.end()) {
        return Promise<std::shared_ptr<Sprite>>::Resolved(found->second);
    }
    return _networkManager.HTTPService()
        .GetTexture(url, nullptr, nullptr, false, 0)
        .Then(this,
              [this, key](const Network::HTTPResponse& response) {
                  auto sprite = CreateSprite(response.Texture());
                  // Thrown before the map is written, so the handler below logs it, turns it into
                  // null, and a later request downloads again.
                  if (!sprite) throw Network::CoreNetworkException("The picture could not be decoded");
                  _spriteDict[key] = sprite;
                  return sprite;
              })
        .Catch(this, [url](const std::exception& error) -> std::shared_ptr<Sprite> {
            Log::Error("Failed to download texture from : " + url + "    Exception : " + error.what());
            return nullptr;
        });
}

}  // namespace KIVO::Core
