#include "catalog_data/rds/theme_manager.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/unicode.h"
#include "catalog_data/rds/image_resizer.h"
#include "catalog_data/rds/product_provider.h"
#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {
namespace {

std::shared_ptr<ThemeInfo> Find(const ThemeList& list, const std::string& id) {
    const auto found = std::ranges::find_if(list, [&](const auto& theme) { return theme->id == id; });
    return found == list.end() ? nullptr : *found;
}

}  // namespace

std::shared_ptr<ThemeInfo> ThemeManager::AddTheme(const std::string& themeId) {
    if (auto held = GetTheme(themeId)) return held;
    return themes.emplace_back(std::make_shared<ThemeInfo>(themeId));
}

std::shared_ptr<ThemeInfo> ThemeManager::GetTheme(const std::string& themeId) const {
    return Find(themes, themeId);
}

std::shared_ptr<ThemeInfo> ThemeManager::CreateOfflineTheme(const std::string& id) {
    if (auto held = GetOfflineTheme(id)) return held;
    return offlineThemes.emplace_back(std::make_shared<ThemeInfo>(id));
}

std::shared_ptr<ThemeInfo> ThemeManager::GetOfflineTheme(const std::string& id) const {
    return Find(offlineThemes, id);
}

void ThemeManager::Clear() {
    for (const auto& theme : themes) theme->ClearProducts();
    themes.clear();
}

void ThemeManager::GetThemes(const std::function<void(const ThemeList&)>& callback) {
    fetchingThemes = true;
    if (callback) callback(themes);
    fetchingThemes = false;
}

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

Routine ThemeManager::PicturesCo(Kind kind, std::function<void()> onComplete, ProgressCallback onProgress) {
    const ThemeList snapshot = themes;
    // Shared with the callbacks, which may come after this routine was stopped with its object.
    struct Counts {
        int pending = 0, started = 0;
    };
    const auto counts = std::make_shared<Counts>();
    int& pending = counts->pending;
    int& started = counts->started;
    const auto report = [self = Ref<ThemeManager>(this), onProgress](const std::shared_ptr<ThemeInfo>& theme) {
        if (onProgress && self) onProgress(++self->assetsDownloadedCount, self->assetsToDownload, theme);
    };
    for (const auto& theme : snapshot) {
        const std::string& url = kind == Kind::Image  ? theme->imageUrl
                                 : kind == Kind::Logo ? theme->logoUrl
                                                      : theme->backgroundUrl;
        const bool present = kind == Kind::Image ? theme->image != nullptr : false;
        if (kind == Kind::Image && present) {
            report(theme);
            continue;
        }
        if (url.empty()) {
            if (kind == Kind::Image) report(nullptr);
            continue;
        }
        while (started >= maxSimultaneousDownloads) co_await NextFrame();
        ++started;
        ++pending;
        co_await EndOfFrame();
        std::string address = url;
        if (kind == Kind::Image && ImageResizer::ThemePreferredWidth() > 0)
            address = ImageResizer::ImageResizeUrl(url, ImageResizer::ThemePreferredWidth());
        productProvider->GetImageAsync(
            theme->id, address,
            [counts, report, kind, theme](const std::string&, std::shared_ptr<Sprite> sprite) {
                if (kind == Kind::Image) theme->image = sprite;
                if (kind == Kind::Logo) theme->logo = sprite;
                if (kind == Kind::Background && sprite && sprite->texture) {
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
    if (onComplete) onComplete();
}

void ThemeManager::SetThemeBackgroundUrls(const std::string& appConfiguration) {
    const Json assets = Json::TryParse(appConfiguration)["configuration"]["assets"];
    if (!assets.IsObject()) return;
    for (const auto& theme : themes) {
        const Json url = assets["bg_" + ReplaceAll(theme->id, "-", "")];
        if (url.IsString()) theme->backgroundUrl = url.AsString();
    }
}

void ThemeManager::SortThemes() {
    const Collator collator;
    std::ranges::stable_sort(themes, [&](const auto& a, const auto& b) {
        return collator.Less(a->name.value_or(""), b->name.value_or(""));
    });
}

void ThemeManager::GetThemeImage(const std::string& id, ThemeInfo::SpriteCallback callback) {
    if (auto theme = GetTheme(id))
        theme->GetImage(std::move(callback), *productProvider);
    else if (callback)
        callback(id, nullptr);
}

void ThemeManager::GetThemeLogo(const std::string& id, ThemeInfo::SpriteCallback callback) {
    if (auto theme = GetTheme(id))
        theme->GetLogo(std::move(callback), *productProvider);
    else if (callback)
        callback(id, nullptr);
}

}  // namespace KIVO::Catalog::RDS
