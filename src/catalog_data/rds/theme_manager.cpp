/*
 * Keeps the list of themes and fills in their pictures by routines that run over several frames. A
 * request for the themes is answered from the list, or starts a chain that registers the backend's
 * themes and then fetches images, logos, the app configuration and backgrounds, in that order.
 * Images, logos and backgrounds share one download routine. While the chain runs, a clear is only
 * noted in a flag, which the chain tests after each wait. The product provider has to be set
 * before a picture is requested.
 */
#include "catalog_data/rds/theme_manager.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/unicode.h"
#include "catalog_data/rds/image_resizer.h"
#include "catalog_data/rds/product_data.h"
#include "catalog_data/rds/product_provider.h"
#include "catalog_data/rds/regional_backend.h"
#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {
namespace {

std::shared_ptr<ThemeInfo> Find(const ThemeList& list, const std::string& id) {
    const auto found = std::ranges::find_if(list, [&](const auto& theme) { return theme->id == id; });
    return found == list.end() ? nullptr : *found;
}

}  // namespace

// Asking twice for the same id gives the same object. A new theme goes to the end of the list, out
// of name order until `SortThemes` runs.
std::shared_ptr<ThemeInfo> ThemeManager::AddTheme(const std::string& themeId) {
    if (auto held = GetTheme(themeId)) return held;
    return themes.emplace_back(std::make_shared<ThemeInfo>(themeId));
}

std::shared_ptr<ThemeInfo> ThemeManager::GetTheme(const std::string& themeId) const {
    return Find(themes, themeId);
}

// Offline themes live in a list of their own: `GetTheme` does not find them, and `Clear` leaves
// them in place.
std::shared_ptr<ThemeInfo> ThemeManager::CreateOfflineTheme(const std::string& id) {
    if (auto held = GetOfflineTheme(id)) return held;
    return offlineThemes.emplace_back(std::make_shared<ThemeInfo>(id));
}

std::shared_ptr<ThemeInfo> ThemeManager::GetOfflineTheme(const std::string& id) const {
    return Find(offlineThemes, id);
}

void ThemeManager::Clear() {
    if (fetchingThemes)
        abortFetchAndClearData = true;
    else
        ClearThemeData();
}

void ThemeManager::ClearThemeData() {
    // Others may still share a theme after it leaves the list, such as a picture routine with its
    // snapshot; they then see it without products.
    for (const auto& theme : themes) theme->ClearProducts();
    themes.clear();
}

// Resets both flags along with the data, so that `CanFetchThemes` is true again and the next fetch
// is not taken for an aborted one.
void ThemeManager::ThemeFetchAborted() {
    fetchingThemes = false;
    abortFetchAndClearData = false;
    ClearThemeData();
}

void ThemeManager::GetThemes(ProductRegistration::ProductRegistrationService* backend,
                             std::function<void(const ThemeList&)> callback) {
    // Stays set until the chain finishes or is aborted; `Clear` and `CanFetchThemes` both depend
    // on it.
    fetchingThemes = true;
    if (!themes.empty() || !backend) {
        if (callback) callback(themes);
        fetchingThemes = false;
        return;
    }
    StartRoutine(RegionalChainCo(backend, std::move(callback)));
}

// The backend and the callback are taken by value, since the routine outlives the call that
// started it.
Routine ThemeManager::RegionalChainCo(Ref<ProductRegistration::ProductRegistrationService> backend,
                                      std::function<void(const ThemeList&)> callback) {
    // Each step looks for a clear that came meanwhile; then the chain ends without calling back.
    const auto aborted = [this] {
        if (!abortFetchAndClearData) return false;
        ThemeFetchAborted();
        return true;
    };
    // The flag falls only after the callback, so `CanFetchThemes` is still false while the caller
    // looks at the list.
    const auto finish = [this, &callback] {
        if (callback) callback(themes);
        fetchingThemes = false;
    };
    // Shared with the backend's callbacks, which run on its object and may come after this routine has stopped.
    struct Replies {
        bool done = false;
        std::shared_ptr<ProductRegistration::GetThemesResponse> themes;
        std::optional<Json> configuration;
    };
    const auto replies = std::make_shared<Replies>();
    backend->GetThemesInfo([replies](std::shared_ptr<ProductRegistration::GetThemesResponse> r) {
        replies->themes = std::move(r);
        replies->done = true;
    });
    // The reference turns null if the backend is destroyed, and without that test the wait would
    // never end. The reply is null in that case, so the list comes out empty and the caller gets
    // it that way.
    co_await Until([replies, backend] { return replies->done || !backend; });
    if (aborted()) co_return;
    RegisterThemes(replies->themes.get());
    if (themes.empty()) co_return finish();

    // This flag can live in the routine's own frame, because it is set by picture routines of this
    // same object and not by the backend.
    bool done = false;
    GetThemeImages([&done] { done = true; }, {});
    co_await Until([&done] { return done; });
    if (aborted()) co_return;
    done = false;
    GetThemeLogos([&done] { done = true; });
    co_await Until([&done] { return done; });
    if (aborted()) co_return;
    // Still true from the themes' answer; unless it is reset, the wait below would end before the
    // configuration has come.
    replies->done = false;
    if (backend) {
        backend->GetAppConfiguration([replies](std::optional<Json> c) {
            replies->configuration = std::move(c);
            replies->done = true;
        });
    }
    co_await Until([replies, backend] { return replies->done || !backend; });
    if (aborted()) co_return;
    // Without a configuration no addresses are set, and the background step passes over themes
    // that have none.
    if (replies->configuration) SetThemeBackgroundUrls(replies->configuration->ToString());
    done = false;
    GetThemeBackgrounds([&done] { done = true; });
    co_await Until([&done] { return done; });
    if (aborted()) co_return;
    finish();
}

// Replaces the list rather than merging into it. It is emptied before the response is tested, so a
// missing answer also drops the earlier themes.
void ThemeManager::RegisterThemes(const ProductRegistration::GetThemesResponse* response) {
    themes.clear();
    if (!response) return;
    for (const auto& record : response->themes) {
        auto theme = std::make_shared<ThemeInfo>(record.ThemeId);
        theme->name = record.Title;
        theme->imageUrl = record.Thumbnail.Url;
        // A theme without a logo is logged but kept; its empty address makes the logo download
        // skip it.
        if (record.Logo)
            theme->logoUrl = record.Logo->Url;
        else
            Log::Error("No 'Logo' field for theme: " + record.Title);
        themes.push_back(std::move(theme));
    }
    SortThemes();
}

// Products enter the product table even if the theme is not held; only the listing in the theme is
// left out. The theme is sorted once, after the last product.
void ThemeManager::SetupProducts(const std::string& themeId, const ProductRegistration::GetProductsResponse* response,
                                 ProductManager& productManager) {
    if (!response) return;
    const auto theme = GetTheme(themeId);
    for (const auto& record : response->products) {
        productManager.AddProduct(record.ProductNumber)->Setup(record);
        if (theme) theme->AddProductNumber(record.ProductNumber);
    }
    if (theme) theme->SortProducts();
}

// Counts what a download could still fill: of three themes, one with its image, one with just an
// address and one with neither, the result is 1.
int ThemeManager::GetThemeImagesToDownloadCount() const {
    return int(
        std::ranges::count_if(themes, [](const auto& theme) { return !theme->image && !theme->imageUrl.empty(); }));
}

void ThemeManager::GetThemeImages(std::function<void()> onComplete, ProgressCallback onProgress) {
    StartRoutine(PicturesCo(Kind::Image, std::move(onComplete), std::move(onProgress)));
}

void ThemeManager::GetThemeLogos(std::function<void()> callback) {
    StartRoutine(PicturesCo(Kind::Logo, std::move(callback), {}));
}

void ThemeManager::GetThemeBackgrounds(std::function<void()> callback) {
    Log::Info("Fetching theme backgrounds...");
    StartRoutine(PicturesCo(Kind::Background, std::move(callback), {}));
}

// Only images are reported as progress and skipped when present; logos and backgrounds are
// requested again on each run.
Routine ThemeManager::PicturesCo(Kind kind, std::function<void()> onComplete, ProgressCallback onProgress) {
    // With every picture there, nothing is counted or reported: the completion comes within the call.
    if (kind == Kind::Image && GetThemeImagesToDownloadCount() == 0) {
        if (onComplete) onComplete();
        co_return;
    }
    // The list can change during any wait below, which would invalidate a loop over it; the copy
    // also keeps its themes alive.
    const ThemeList snapshot = themes;
    // Shared with the callbacks, which may come after this routine was stopped with its object.
    struct Counts {
        int pending = 0, started = 0;
    };
    const auto counts = std::make_shared<Counts>();
    int& pending = counts->pending;
    int& started = counts->started;
    // Progress runs on the object's counters, set beforehand by `SetAssetsToDownloadCount`: with a
    // total of 3 the calls read 1 of 3, 2 of 3, 3 of 3. Without a progress callback the counter
    // does not move.
    const auto report = [self = Ref<ThemeManager>(this), onProgress](const std::shared_ptr<ThemeInfo>& theme) {
        if (onProgress && self) onProgress(++self->assetsDownloadedCount, self->assetsToDownload, theme);
    };
    for (const auto& theme : snapshot) {
        const std::string& url = kind == Kind::Image  ? theme->imageUrl
                                 : kind == Kind::Logo ? theme->logoUrl
                                                      : theme->backgroundUrl;
        const bool present = kind == Kind::Image ? theme->image != nullptr : false;
        if (kind == Kind::Image && present) {
            // Themes with nothing to download are reported as well, so that each theme in the
            // snapshot advances the count once.
            report(theme);
            continue;
        }
        if (url.empty()) {
            // Null in place of the theme, as there is no picture to show for this step.
            if (kind == Kind::Image) report(nullptr);
            continue;
        }
        while (started >= maxSimultaneousDownloads) co_await NextFrame();
        // The slot is taken before the wait below. With five requests open, the sixth theme waits
        // above until a callback brings `started` down to 4.
        ++started;
        ++pending;
        co_await EndOfFrame();
        // Works on a copy, so the resized address is used for this request only and the theme
        // keeps its plain one.
        std::string address = url;
        if (kind == Kind::Image && ImageResizer::ThemePreferredWidth() > 0)
            address = ImageResizer::ImageResizeUrl(url, ImageResizer::ThemePreferredWidth());
        productProvider->GetImageAsync(
            theme->id, address,
            [counts, report, kind, theme](const std::string&, std::shared_ptr<Sprite> sprite) {
                // A null sprite is stored too, so a theme whose image failed counts as still to be
                // downloaded next time.
                if (kind == Kind::Image) theme->image = sprite;
                if (kind == Kind::Logo) theme->logo = sprite;
                if (kind == Kind::Background && sprite && sprite->texture) {
                    // A new sprite over the same texture, to set its scale: at 50 pixels per unit
                    // a texture 200 pixels wide spans 4 units. If no texture came, the earlier
                    // background stays.
                    auto tiled = Sprite::Create(sprite->texture);
                    tiled->pixelsPerUnit = 50;
                    theme->background = tiled;
                }
                --counts->started;
                --counts->pending;
                if (kind == Kind::Image) report(theme);
            },
            kind == Kind::Background);
    }
    while (pending > 0) co_await EndOfFrame();
    // Reached once every request has been answered, with or without a picture; completion does not
    // mean success.
    if (onComplete) onComplete();
}

// A theme with the id "a-b-1" is looked up as "bg_ab1". Text without the assets object changes
// nothing, and a theme with no entry keeps the address it had.
void ThemeManager::SetThemeBackgroundUrls(const std::string& appConfiguration) {
    const Json assets = Json::TryParse(appConfiguration)["configuration"]["assets"];
    if (!assets.IsObject()) return;
    for (const auto& theme : themes) {
        const Json url = assets["bg_" + ReplaceAll(theme->id, "-", "")];
        if (url.IsString()) theme->backgroundUrl = url.AsString();
    }
}

// A theme without a name compares as empty text. Themes with equal names keep their order, as the
// sort is stable.
void ThemeManager::SortThemes() {
    const Collator collator;
    std::ranges::stable_sort(themes, [&](const auto& a, const auto& b) {
        return collator.Less(a->name.value_or(""), b->name.value_or(""));
    });
}

// Requests the theme's address as it stands, without the resizing that the batch download applies.
// An unknown id gets a null picture within the call.
void ThemeManager::GetThemeImage(const std::string& id, ThemeInfo::SpriteCallback callback) {
    if (auto theme = GetTheme(id))
        theme->GetImage(std::move(callback), *productProvider);
    else if (callback)
        callback(id, nullptr);
}

// The theme stores its logo on arrival, so later calls get it without a download.
void ThemeManager::GetThemeLogo(const std::string& id, ThemeInfo::SpriteCallback callback) {
    if (auto theme = GetTheme(id))
        theme->GetLogo(std::move(callback), *productProvider);
    else if (callback)
        callback(id, nullptr);
}

}  // namespace KIVO::Catalog::RDS
