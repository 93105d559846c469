#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/event.h"
#include "catalog_data/rds/product_data.h"
#include "catalog_data/rds/theme_manager.h"
#include "engine/scene/component.h"

namespace KIVO::Catalog {
class OrchardExportCatalogData;
}

namespace KIVO::Catalog::RDS {

namespace ProductRegistration {
class ProductRegistrationService;
}
class AssetDownloader;
class ConnectionChecker;
class OstrixBackend;
class ProductProvider;

/// The catalogue app's data front: the parsed catalogue, its themes and products, and their pictures. It wires its
/// companions at wake-up on its own object: the theme manager, product provider and connection checker it adds; the
/// texture downloader and the search client it finds there. Main thread only.
class RemoteDataService final : public Component {
public:
    static RemoteDataService* Instance();

    /// Themes and products from the catalogue text, the themes' picture addresses from the search service, then the
    /// theme pictures; `onComplete` always comes, also for a text that is empty or no catalogue.
    void SetupProductsAndThemesFromCatalog(const std::string& catalogJsonText, std::function<void()> onComplete,
                                           ThemeManager::ProgressCallback onProgress = {});
    /// A packaged catalogue text, set up as a downloaded one; `onComplete` at once when there is none.
    void ProcessCatalogResourceFile(const std::string& catalogFileName, std::function<void()> onComplete);
    std::shared_ptr<OrchardExportCatalogData> GetCurrentCatalog() const { return catalogData; }
    std::shared_ptr<ProductData> AddProductFromCatalog(int productId, const OrchardExportCatalogData& catalog);

    ThemeManager& GetThemeManager() { return *themeManager; }
    /// The held themes at once; with none held, a given regional backend's, else an empty list.
    void GetThemes(const std::function<void(const ThemeList&)>& callback) {
        themeManager->GetThemes(productRegistrationService.Get(), callback);
    }
    void GetThemeImages(std::function<void()> onComplete, ThemeManager::ProgressCallback onProgress = {});
    void GetThemeImageUrls(const std::string& locale, std::function<void()> onCompleted);
    std::shared_ptr<ThemeInfo> GetTheme(const std::string& id) const { return themeManager->GetTheme(id); }
    bool CanFetchThemes() const { return themeManager->CanFetchThemes(); }

    /// With the regional backend off the header comes at once: the number and, for a product of the catalogue, its
    /// title. Without a number (a registration code) there is no product here, and the callback gets null.
    void GetProductHeader(const std::string& productNumber, const std::function<void(const ProductHeader*)>& callback,
                          bool isNumber = true);
    void GetProductGrownUpImage(const std::string& productNumber,
                                std::function<void(const std::string&, std::shared_ptr<Sprite>)> callback,
                                int targetWidth);
    /// The theme's own products; null for a theme that is not held; from the regional backend when it has none.
    void GetThemeProductNumbers(const std::string& themeID,
                                std::function<void(const std::string&, const std::vector<std::string>*)> callback);
    using ImageCallback = std::function<void(const std::string& productNumber, std::shared_ptr<Sprite> sprite)>;
    using IndexedImageCallback =
        std::function<void(const std::string& productNumber, int index, std::shared_ptr<Sprite> sprite)>;
    /// The number and the record's text; null for a product that is not held. At once.
    void GetProductTextData(const std::string& productNumber,
                            const std::function<void(const std::string&, const ProductInformation*)>& callback);
    /// The thumbnail, downloaded once from the header's address; null sprite and product for one not held.
    void GetProductThumbnail(
        const std::string& productNumber,
        std::function<void(const std::string&, std::shared_ptr<Sprite>, std::shared_ptr<ProductData>)> callback);
    void GetProductPrimaryImage(const std::string& productNumber, ImageCallback callback);
    /// Picture `index` of a product with a full record (0: the primary one), downloaded once the addresses are
    /// valid; null for an index past the record's pictures, for a product not held or without a full record.
    void GetProductImage(const std::string& productNumber, int index, IndexedImageCallback callback);
    void GetProductInspirationalBuild(
        const std::string& productNumber, int index,
        const std::function<void(const std::string&, int, InspirationalBuild*)>& callback);
    void GetProductInspirationalBuildImage(
        const std::string& productNumber, int buildIndex, int imageIndex,
        std::function<void(const std::string&, int, int, std::shared_ptr<Sprite>)> callback);
    void GetProductBuildingInstructions(const std::string& productNumber, int index,
                                        BuildingInstructionsCallback callback);
    /// False for a product that is not held, else as `MakeSureImageUrlsAreValid`.
    void MakeSureProductDataAreValid(const std::string& productNumber, std::function<void(bool refreshed)> callback);
    /// False while the signed picture addresses still work; else the record is cleared and its header asked for
    /// again, and true comes once that answered.
    void MakeSureImageUrlsAreValid(const std::shared_ptr<ProductData>& product,
                                   std::function<void(bool refreshed)> callback);
    int FreeProductImages(const std::string& productNumber);
    /// Releases every product's pictures but the grown-up ones, then the assets nobody holds.
    void FreeAllProductsImages();
    /// The regional backend's culture follows the locale; themes are cleared, products keep number and name.
    void OnLanguageChanged(const std::string& language, const std::string& region);
    void Initialize();
    void InitializedComplete();
    bool IsInitialized() const { return initialized; }
    static void CheckNetworkConnection();
    void CheckConnection();

    /// The regional backend, absent unless the scene gives one (the app leaves it off).
    Ref<ProductRegistration::ProductRegistrationService> productRegistrationService;

    ProductManager& GetProductManager() { return productManager; }
    ProductProvider& GetProductProvider() { return *productProvider; }

    /// The search service is asked for theme pictures in this locale, whatever the app's language.
    std::string themeImageLocale = "en-us";
    Event<> onInitialized;
    Event<> onNetworkConnectionError;

private:
    void Awake() override;
    void Start() override;
    bool initialized = false;

    Ref<ThemeManager> themeManager;
    Ref<ProductProvider> productProvider;
    Ref<ConnectionChecker> connectionChecker;
    Ref<OstrixBackend> ostrixService;
    ProductManager productManager;
    std::shared_ptr<OrchardExportCatalogData> catalogData;
};

}  // namespace KIVO::Catalog::RDS
