#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
class Texture;
}  // namespace KIVO

namespace KIVO::Catalog::RDS {

namespace AssetCache {
class AssetCacher;
}

/// Turns a picture address into a sprite: from the picture cache when it holds a valid copy, else from the web, and
/// then into the cache. Each call ends by calling its `result` exactly once, with the picture or null, unless the
/// component is gone first. Any number may run at once. Main thread only.
///
/// Addresses from services are fetched only when they are http or https; file:// is for the cache's own files.
class AssetDownloader final : public Component {
public:
    using SpriteResult = std::function<void(std::shared_ptr<Sprite>)>;
    using TextureResult = std::function<void(std::shared_ptr<Texture>)>;
    using BytesResult = std::function<void(std::optional<std::string>)>;

    Routine GetTextureFromCacheOrUrl(std::string url, SpriteResult result, bool useCache = true, bool repeat = false);
    Routine DownloadTexture(std::string path, TextureResult result, bool addToCache, bool repeat);
    /// The whole texture, pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> CreateSpriteFromTexture(std::shared_ptr<Texture> texture);
    /// The body of `url`, with a time-out of `timeoutSec` and up to `maxRetryCount` retries.
    Routine DownloadAssetByUrl(std::string url, BytesResult result, bool saveToCache);

    int timeoutSec = 5;
    int maxRetryCount = 2;
    Ref<AssetCache::AssetCacher> assetCacher;
    /// A picture download failed.
    Event<> onConnectionProblem;

private:
    void Awake() override;
    Routine DownloadTextureCo(std::string path, TextureResult result, bool addToCache, bool repeat, bool local);
};

/// Whether an address from a service may be fetched: a valid http or https address (the scheme in any case), with a
/// host.
bool IsWebAddress(std::string_view url);

}  // namespace KIVO::Catalog::RDS
