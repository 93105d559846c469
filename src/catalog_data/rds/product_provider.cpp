#include "catalog_data/rds/product_provider.h"

#include "catalog_data/rds/asset_downloader.h"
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

Routine ProductProvider::DownloadSpriteByUrl(std::string id, std::string url, GetImageCallback callback, bool repeat) {
    std::shared_ptr<Sprite> sprite;
    if (assetDownloader) {
        co_await assetDownloader->GetTextureFromCacheOrUrl(
            std::move(url), [&sprite](std::shared_ptr<Sprite> result) { sprite = std::move(result); }, true, repeat);
    }
    callback(id, std::move(sprite));
}

void ConnectionChecker::CheckConnectivity(std::function<void(bool)> callback) {
    if (checking) return;
    checking = true;
    StartRoutine(CheckInternetConnection(std::move(callback)));
}

Routine ConnectionChecker::CheckInternetConnection(std::function<void(bool)> callback) {
    bool reached = false;
    if (IsWebAddress(testUrl)) {
        auto request = WebRequest::Get(testUrl)->Send();
        co_await request;
        reached = !request->IsNetworkError() && !request->IsHttpError();
    }
    checking = false;
    if (callback) callback(reached);
}

}  // namespace KIVO::Catalog::RDS
