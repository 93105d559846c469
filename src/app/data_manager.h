#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "catalog_data/rds/product_header.h"

namespace KIVO::App {

/// A product as the favourites keep it.
struct ProductHeader {
    std::string productNumber;
    std::string name;  ///< may be empty
};

/// The two product lists as the settings record "Data" holds them, each in the order added and without duplicates.
struct DataHolder {
    std::vector<std::string> registeredProducts;
    /// With the name known when the product was liked, so that the favourites can name it before the catalogue is in.
    std::vector<ProductHeader> favouriteProducts;
};

/// The favourites store: the liked and the registered products, kept under the settings key "Data" as compact JSON
/// (`{"registeredProducts":["…"],"favouriteProducts":[{"productNumber":"…","name":"…"}]}`), the recently-added
/// counter, and the values that screens hand to each other while the app runs (the current theme, the current
/// product detail). Every list change is written to the settings at once.
///
/// The favourites bubble grid keeps one record per favourite, "storedIndex:" + product number, holding row, column
/// and order joined by ":"; this store reads the order to sort the favourites and moves a record when a favourite
/// is unliked elsewhere than on the favourites screen.
class DataManager {
public:
    static constexpr const char* DATA_KEY = "Data";
    static constexpr const char* KEY = DATA_KEY;
    static constexpr const char* KEY_RECENTLY_ADDED_PRODUCTS_COUNTER = "QPD_RECENTLY_ADDED_PRODUCTS_COUNTER";
    static constexpr const char* STORED_INDEX_PREFIX = "storedIndex:";

    /// Which part of the app set the current product detail.
    enum class ProductDetailSetter { NONE = 0, CATEGORY = 1, MY_SETS = 2, FAVOURITES = 3 };

    /// A favourite and its place in the favourites screen's layout sequence (0 first).
    struct SortHelp {
        std::string id;
        int order = 0;

        /// Takes id and order from the favourite's cell record when there is a well-formed one; else changes nothing
        /// and returns false.
        bool SetFromID(const std::string& productId);
    };

    /// The store of the running engine, read from the settings on first use.
    static DataManager& Current();

    bool IsFavourite(const std::string& productNumber) const { return IsFavouriteProduct(productNumber); }
    /// Adds the product at the end; a product already liked stays where it is, and its name is filled in when it had
    /// none. Saved at once, also when nothing changed.
    void AddFavourite(const ProductHeader& product);
    /// `FavouriteProduct(productNumber, false)`.
    void RemoveFavourite(const std::string& productNumber);
    const std::vector<ProductHeader>& Favourites() const { return dataHolder.favouriteProducts; }

    /// A copy of the favourite product numbers, in the order liked.
    std::vector<std::string> GetFavouriteProducts() const;
    bool IsFavouriteProduct(const std::string& productId) const;
    int GetFavouriteItemsCount() const { return static_cast<int>(dataHolder.favouriteProducts.size()); }
    /// Likes (appends unless present) or unlikes the product, then saves, also when nothing changed. An unlike
    /// hands the freed bubble cell to the favourite with the highest order (see the class comment).
    void FavouriteProduct(const std::string& productID, bool favourite);

    std::vector<std::string> GetRegisteredProducts() const { return dataHolder.registeredProducts; }
    bool IsRegisteredProduct(const std::string& productId) const;
    int GetRegisteredItemsCount() const { return static_cast<int>(dataHolder.registeredProducts.size()); }
    /// Appends unless present, then saves.
    void RegisterProduct(const std::string& productID);

    int GetRecentlyAddedProductsCounter() const { return recentlyAddedProductsCounter; }
    /// Both write the counter to the settings at once and raise `OnRecentlyAddedProductCounterUpdated`.
    void IncreaseRecentlyAddedProductCounter();
    void ResetRecentlyAddedProductCounter();
    /// With the new value, after each change of the counter.
    Event<int> OnRecentlyAddedProductCounterUpdated;

    /// The theme whose products the product screen shows; empty for a recognised catalogue page. The scan and themes
    /// screens set it, the product screen reads it. Not stored.
    const std::string& CurrentThemeId() const { return currentThemeId; }
    void SetCurrentThemeId(std::string themeId) { currentThemeId = std::move(themeId); }
    std::string currentThemeId;

    // Values handed between screens, held for the run only.
    void SetCurrentProductDetail(std::string value, ProductDetailSetter setter,
                                 std::optional<Catalog::RDS::ProductHeader> productHeader);
    const std::string& GetCurrentProductDetail() const { return currentProductDetail; }
    ProductDetailSetter GetLastProductDetailSetter() const { return lastProductDetailSetter; }
    const std::optional<Catalog::RDS::ProductHeader>& GetCurrentProductHeader() const { return currentProductHeader; }
    void SetCurrentProductInformation(std::optional<Catalog::RDS::ProductInformation> productInfo) {
        currentProductInfo = std::move(productInfo);
    }
    const std::optional<Catalog::RDS::ProductInformation>& GetCurrentProductInformation() const {
        return currentProductInfo;
    }
    void SetScannedProductCode(std::string productCode) { lastScannedProductCode = std::move(productCode); }
    const std::string& GetLastScannedProductCode() const { return lastScannedProductCode; }

    /// Deletes "Data", starts again with empty lists and calls `reloadScene`, which restarts the app's scene.
    void Clear();
    /// Set by the program that knows the running scene; without it `Clear` leaves the scene as it is.
    std::function<void()> reloadScene;

    /// The numbers of `list` in the favourites screen's layout order: by the order of their cell records, those
    /// without one at their list position. Empty numbers are left out. Equal orders end as the app's list sort
    /// leaves them.
    static std::vector<SortHelp> GetSortedProductsByOrder(const std::vector<std::string>& list);

    /// Raised after each change of the favourites.
    Event<> favouritesChanged;

private:
    void Load();
    void Save() const;
    void WriteCounter();
    /// Step 3 of an unlike: the favourite with the highest order takes over the removed one's cell record.
    void HandOverCell(const std::string& removedRecord);

    bool _loaded = false;
    DataHolder dataHolder;
    int recentlyAddedProductsCounter = 0;
    std::string currentProductDetail;
    ProductDetailSetter lastProductDetailSetter = ProductDetailSetter::NONE;
    std::optional<Catalog::RDS::ProductHeader> currentProductHeader;
    std::optional<Catalog::RDS::ProductInformation> currentProductInfo;
    std::string lastScannedProductCode;
};

}  // namespace KIVO::App
