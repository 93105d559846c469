/*
 * Answers requests for sprites, product records and connectivity through callbacks. A picture
 * request starts a routine that waits for the downloader component found in Awake, and a record
 * request goes to a registration service taken from the root object on first use. The connectivity
 * check is a component of its own and shares no state with the other two.
 */
#include "catalog_data/rds/product_provider.h"

#include "app_support/product_registration/product_registration_service.h"
#include "base/log.h"
#include "catalog_data/rds/asset_downloader.h"
#include "core/root/kivo_root.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS {

void ProductProvider::Awake() {
    assetDownloader = Object().GetComponent<AssetDownloader>();
}

void ProductProvider::GetImageAsync(std::string id, std::string url, GetImageCallback callback, bool repeat) {
    StartRoutine(DownloadSpriteByUrl(std::move(id), std::move(url), std::move(callback), repeat));
}

// The parameters are taken by value because the routine outlives the call that started it. Without
// a downloader the callback still runs, with a null sprite.
Routine ProductProvider::DownloadSpriteByUrl(std::string id, std::string url, GetImageCallback callback, bool repeat) {
    // Lives in the routine's frame, so the lambda's reference to it stays valid while the download
    // is awaited.
    std::shared_ptr<Sprite> sprite;
    if (assetDownloader) {
        co_await assetDownloader->GetTextureFromCacheOrUrl(
            std::move(url), [&sprite](std::shared_ptr<Sprite> result) { sprite = std::move(result); }, true, repeat);
    }
    callback(id, std::move(sprite));
}

void ProductProvider::ResetProductRegistrationEndpoint() {
    const auto& root = Core::KivoRoot::Instance();
    productRegistrationService = root ? root->productRegistrationService : nullptr;
}

void ProductProvider::GetProductInfoModelAsync(
    const std::string& productNumber,
    std::function<void(const std::string&, std::shared_ptr<Core::ProductRegistration::ProductInfoModel>)> callback,
    bool isNumber) {
    // A service once taken is kept; only ResetProductRegistrationEndpoint replaces it.
    if (!productRegistrationService) ResetProductRegistrationEndpoint();
    if (productNumber.empty()) {
        Log::Error("Product number/code cannot be empty");
        return callback(productNumber, nullptr);
    }
    if (!productRegistrationService) {
        Log::Warning("No product registration service to ask for " + productNumber);
        return callback(productNumber, nullptr);
    }
    auto lookup = isNumber ? productRegistrationService->ValidateProductNumber(productNumber)
                           : productRegistrationService->ValidateCode(productNumber);
    lookup
        .Then(
            this,
            [productNumber, callback](const std::shared_ptr<Core::ProductRegistration::ProductValidationModel>& model) {
                // A null model is an ordinary "no such product" and is logged as information,
                // while a model without product data is raised as an error.
                if (!model) {
                    Log::Info("Model [" + productNumber + "] is null");
                    return callback(productNumber, nullptr);
                }
                if (!model->ProductInfo) throw std::runtime_error("the answer carries no product");
                Log::Info("Model [" + productNumber + "] is " + model->ProductInfo->Title);
                callback(productNumber, model->ProductInfo);
            })
        .Catch(this, [productNumber, callback](const std::exception& error) {
            Log::Error(std::string("Validate Code exception : ") + error.what());
            callback(productNumber, nullptr);
        });
}

void ConnectionChecker::CheckConnectivity(std::function<void(bool)> callback) {
    if (checking) return;
    // Set before the routine starts, so that a second call cannot start another probe. The
    // callback of a dropped call is never called.
    checking = true;
    StartRoutine(CheckInternetConnection(std::move(callback)));
}

Routine ConnectionChecker::CheckInternetConnection(std::function<void(bool)> callback) {
    bool reached = false;
    // Without a usable web address no request is sent and the answer is "not reached". An HTTP
    // error counts the same as a network failure.
    if (IsWebAddress(testUrl)) {
        auto request = WebRequest::Get(testUrl)->Send();
        co_await request;
        reached = !request->IsNetworkError() && !request->IsHttpError();
    }
    // Still checking while the answer is handed over: a check asked for from the callback is dropped, so that a
    // caller that reacts to "no connection" by asking again does not probe without end.
    const Ref<ConnectionChecker> self(this);
    if (callback) callback(reached);
    // The callback may have destroyed this component, so the member is written only while the
    // reference still holds.
    if (self) checking = false;
}

}  // namespace KIVO::Catalog::RDS
