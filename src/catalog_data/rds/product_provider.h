#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}

namespace KIVO::Core::ProductRegistration {
class IProductRegistrationService;
struct ProductInfoModel;
}  // namespace KIVO::Core::ProductRegistration

namespace KIVO::Catalog::RDS {

class AssetDownloader;

/// Turns picture addresses into sprites through the texture downloader and its disk cache. No queue and no limit:
/// callers that need one keep it themselves.
class ProductProvider final : public Component {
public:
    using GetImageCallback = std::function<void(const std::string& id, std::shared_ptr<Sprite> sprite)>;

    void GetImageAsync(std::string id, std::string url, GetImageCallback callback, bool repeat);
    Routine DownloadSpriteByUrl(std::string id, std::string url, GetImageCallback callback, bool repeat);
    /// The product's record from the in-house registration service, by number or by code; null when there is none
    /// or the lookup failed. Always calls back, also without a service.
    void GetProductInfoModelAsync(
        const std::string& productNumber,
        std::function<void(const std::string&, std::shared_ptr<Core::ProductRegistration::ProductInfoModel>)> callback,
        bool isNumber);
    /// Takes the root object's registration service again.
    void ResetProductRegistrationEndpoint();

    Ref<AssetDownloader> assetDownloader;
    std::shared_ptr<Core::ProductRegistration::IProductRegistrationService> productRegistrationService;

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
