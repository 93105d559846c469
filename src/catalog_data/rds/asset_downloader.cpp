/*
 * Fetches pictures and raw bytes as coroutines that hand their outcome to a callback, with null or
 * no value on failure. The public entries accept only web addresses and then pass to a shared
 * download step, which can also read local files and is told so explicitly. A sprite request tries
 * the disk cache first and falls back to the web, and successful web downloads can be put into the
 * cache. The cache component sits on the same object and is obtained on waking.
 */
#include "catalog_data/rds/asset_downloader.h"

#include "base/log.h"
#include "base/uri.h"
#include "catalog_data/rds/asset_cacher.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS {

bool IsWebAddress(std::string_view url) {
    // Text that does not parse as an address counts as refused, as does any other scheme, such as
    // "file".
    const std::optional<Uri> uri = Uri::TryParse(url);
    return uri && (uri->Scheme() == "http" || uri->Scheme() == "https");
}

void AssetDownloader::Awake() {
    assetCacher = &Object().GetOrAddComponent<AssetCache::AssetCacher>();
}

Routine AssetDownloader::GetTextureFromCacheOrUrl(std::string url, SpriteResult result, bool useCache, bool repeat) {
    if (url.empty()) {
        result(nullptr);
        co_return;
    }
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to fetch the picture address " + url);
        result(nullptr);
        co_return;
    }
    std::shared_ptr<Texture> texture;
    // Keeps the texture here instead of passing it on, so that a failed cache read can still be
    // followed by a web request before `result` is called.
    const auto take = [&texture](std::shared_ptr<Texture> loaded) { texture = std::move(loaded); };
    // The cached file is read without adding it to the cache again. If it does not decode,
    // `texture` stays null and the download below, which does cache, replaces the entry.
    if (useCache && assetCacher && assetCacher->IsInCache(url))
        co_await DownloadTextureCo(assetCacher->GetLoadPath(url).string(), take, false, repeat, true);
    if (!texture) co_await DownloadTextureCo(url, take, true, repeat, false);
    result(texture ? CreateSpriteFromTexture(texture) : nullptr);
}

Routine AssetDownloader::DownloadTexture(std::string path, TextureResult result, bool addToCache, bool repeat) {
    // A caller outside this class gives an address from a service, which must be on the web.
    if (!IsWebAddress(path)) {
        Log::Warning("Refused to fetch the picture address " + path);
        result(nullptr);
        co_return;
    }
    co_await DownloadTextureCo(std::move(path), std::move(result), addToCache, repeat, false);
}

Routine AssetDownloader::DownloadTextureCo(std::string path, TextureResult result, bool addToCache, bool repeat,
                                           bool local) {
    // Only the request uses the prefixed address; `path` stays as given, because it becomes the
    // cache key below.
    const std::string url = local ? "file://" + path : path;
    auto request = WebRequest::Get(url);
    if (local) request->AllowFileUrls();
    request->Send();
    co_await request;
    std::shared_ptr<Texture> texture;
    if (!request->IsNetworkError() && !request->IsHttpError())
        texture = Texture::Decode(request->Body(), {.mipmaps = true, .repeat = repeat});
    if (!texture) {
        Log::Info("Web request code=<color=cyan>" + std::to_string(request->Status()) + "</color>  error=<color=red>" +
                  (request->ErrorText().empty() ? std::string("not a picture") : request->ErrorText()) +
                  "</color>  url=<color=white>" + url + "</color>");
        // Raised for each failure here, including a body that arrived but does not decode as a
        // picture.
        if (onConnectionProblem.HasSubscribers()) onConnectionProblem.Raise();
        result(nullptr);
        co_return;
    }
    // The caller gets its texture before the body is queued for the disk.
    result(texture);
    if (addToCache && assetCacher) assetCacher->AddToCache(path, *request);
}

std::shared_ptr<Sprite> AssetDownloader::CreateSpriteFromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = Sprite::Create(std::move(texture));
    if (sprite) {
        sprite->pivot = Vec2(0.5f);
        // At 100 pixels per unit, a picture 512 pixels wide measures 5.12 units.
        sprite->pixelsPerUnit = 100;
    }
    return sprite;
}

Routine AssetDownloader::DownloadAssetByUrl(std::string url, BytesResult result, bool saveToCache) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to fetch the address " + url);
        result(std::nullopt);
        co_return;
    }
    std::shared_ptr<WebRequest> request;
    // The first try is not a retry: a `maxRetryCount` of 2 allows three requests, one directly
    // after another. HTTP errors are retried just like network errors.
    for (int attempt = 0; attempt <= maxRetryCount; ++attempt) {
        if (attempt > 0) Log::Info("Retrying... ");
        request = WebRequest::Get(url);
        request->SetTimeout(float(timeoutSec));
        request->Send();
        co_await request;
        if (!request->IsNetworkError() && !request->IsHttpError()) break;
        Log::Error(request->ErrorText() + " for URL: " + url);
        // A null request after the loop means that every attempt failed; a success leaves the loop
        // with its request kept.
        request = nullptr;
    }
    if (!request) {
        result(std::nullopt);
        co_return;
    }
    if (saveToCache && assetCacher) assetCacher->AddToCache(url, *request);
    result(request->Body());
}

}  // namespace KIVO::Catalog::RDS
