#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}

namespace KIVO::Catalog::RDS {

class AssetDownloader;

/// Turns picture addresses into sprites through the texture downloader and its disk cache. No queue and no limit:
/// callers that need one keep it themselves.
class ProductProvider final : public Component {
public:
    using GetImageCallback = std::function<void(const std::string& id, std::shared_ptr<Sprite> sprite)>;

    void GetImageAsync(std::string id, std::string url, GetImageCallback callback, bool repeat);
    Routine DownloadSpriteByUrl(std::string id, std::string url, GetImageCallback callback, bool repeat);

    Ref<AssetDownloader> assetDownloader;

private:
    void Awake() override;
};

/// Whether a fixed web address can be reached; one check at a time, and a call during a check is dropped.
class ConnectionChecker final : public Component {
public:
    void SetCheckUrl(std::string serviceAddress) { testUrl = std::move(serviceAddress); }
    void CheckConnectivity(std::function<void(bool)> callback);
    bool IsChecking() const { return checking; }

    std::string testUrl;

private:
    Routine CheckInternetConnection(std::function<void(bool)> callback);
    bool checking = false;
};

}  // namespace KIVO::Catalog::RDS
