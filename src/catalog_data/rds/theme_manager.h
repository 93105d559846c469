#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog_data/rds/theme_info.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::Catalog::RDS {

namespace ProductRegistration {
class ProductRegistrationService;
struct GetThemesResponse;
struct GetProductsResponse;
}  // namespace ProductRegistration

using ThemeList = std::vector<std::shared_ptr<ThemeInfo>>;

/// The catalogue's themes and the offline placeholder themes, and their pictures, at most five downloads at a time
/// for each routine. Main thread only.
///
/// The picture routines walk a snapshot of the list and count each theme as they visit it, so that two at once
/// both complete, and a clear during a walk does not stop the completion from coming.
class ThemeManager final : public Component {
public:
    static constexpr int maxSimultaneousDownloads = 5;
    using ProgressCallback = std::function<void(int done, int total, std::shared_ptr<ThemeInfo> theme)>;

    std::shared_ptr<ThemeInfo> AddTheme(const std::string& themeId);
    std::shared_ptr<ThemeInfo> GetTheme(const std::string& themeId) const;
    int GetThemeCount() const { return int(themes.size()); }
    std::shared_ptr<ThemeInfo> CreateOfflineTheme(const std::string& id);
    std::shared_ptr<ThemeInfo> GetOfflineTheme(const std::string& id) const;
    /// During a regional fetch it only marks the themes for clearing.
    void Clear();
    bool CanFetchThemes() const { return !fetchingThemes; }
    /// The held list at once; with none held and a regional backend, the backend's themes with their pictures,
    /// logos and backgrounds, unless a `Clear` during the fetch drops them and the callback.
    void GetThemes(ProductRegistration::ProductRegistrationService* backend,
                   std::function<void(const ThemeList&)> callback);
    void GetThemes(const std::function<void(const ThemeList&)>& callback) { GetThemes(nullptr, callback); }
    /// Themes of the regional backend's answer, sorted by name; none without an answer.
    void RegisterThemes(const ProductRegistration::GetThemesResponse* response);
    /// The products of a theme from the regional backend, set up in the product table and sorted in the theme.
    void SetupProducts(const std::string& themeId, const ProductRegistration::GetProductsResponse* response,
                       class ProductManager& productManager);
    void ThemeFetchAborted();
    void GetThemeImages(std::function<void()> onComplete, ProgressCallback onProgress);
    int GetThemeImagesToDownloadCount() const;
    void SetAssetsToDownloadCount(int count) {
        assetsToDownload = count;
        assetsDownloadedCount = 0;
    }
    void GetThemeLogos(std::function<void()> callback);
    void GetThemeBackgrounds(std::function<void()> callback);
    /// "configuration"."assets"."bg_" + the id without hyphens, for each theme.
    void SetThemeBackgroundUrls(const std::string& appConfiguration);
    void SortThemes();
    void GetThemeImage(const std::string& id, ThemeInfo::SpriteCallback callback);
    void GetThemeLogo(const std::string& id, ThemeInfo::SpriteCallback callback);
    const ThemeList& Themes() const { return themes; }

    Ref<class ProductProvider> productProvider;

private:
    enum class Kind { Image, Logo, Background };
    Routine PicturesCo(Kind kind, std::function<void()> onComplete, ProgressCallback onProgress);

    ThemeList themes;
    ThemeList offlineThemes;
    void ClearThemeData();
    Routine RegionalChainCo(Ref<ProductRegistration::ProductRegistrationService> backend,
                            std::function<void(const ThemeList&)> callback);

    bool fetchingThemes = false;
    bool abortFetchAndClearData = false;
    int assetsToDownload = 0;
    int assetsDownloadedCount = 0;
};

}  // namespace KIVO::Catalog::RDS
