#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KIVO {
struct Sprite;
}

namespace KIVO::Catalog::RDS {

class ProductProvider;

/// A product line of the catalogue: its id, names, pictures and the product numbers shown for it. Always held in a
/// `shared_ptr`, so that a picture that arrives after the theme was dropped finds it gone.
struct ThemeInfo : std::enable_shared_from_this<ThemeInfo> {
    using SpriteCallback = std::function<void(const std::string& id, std::shared_ptr<Sprite> sprite)>;

    explicit ThemeInfo(std::string themeId) : id(std::move(themeId)) {}

    /// Skips a number that is listed already.
    void AddProductNumber(const std::string& productNumber);
    /// Without a check for duplicates.
    void AddProducts(const std::vector<std::string>& productNumbers);
    void ClearProducts() { productIDs.clear(); }
    std::vector<std::string>& GetProducts() { return productIDs; }
    /// As texts, in the current culture's order.
    void SortProducts();
    void GetImage(SpriteCallback callback, ProductProvider& productProvider);
    void GetLogo(SpriteCallback callback, ProductProvider& productProvider);

    std::string id;
    std::optional<std::string> name;  ///< from the regional backend only
    std::string trackingName;         ///< the title that the search service gives
    std::string imageUrl;
    std::shared_ptr<Sprite> image;
    std::string logoUrl;
    std::shared_ptr<Sprite> logo;
    std::string backgroundUrl;
    std::shared_ptr<Sprite> background;
    std::vector<std::string> productIDs;
};

}  // namespace KIVO::Catalog::RDS
