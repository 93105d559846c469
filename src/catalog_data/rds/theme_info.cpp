#include "catalog_data/rds/theme_info.h"

#include <algorithm>

#include "base/unicode.h"
#include "catalog_data/rds/product_provider.h"
#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {

void ThemeInfo::AddProductNumber(const std::string& productNumber) {
    if (std::ranges::find(productIDs, productNumber) == productIDs.end()) productIDs.push_back(productNumber);
}

void ThemeInfo::AddProducts(const std::vector<std::string>& productNumbers) {
    productIDs.insert(productIDs.end(), productNumbers.begin(), productNumbers.end());
}

void ThemeInfo::SortProducts() {
    std::ranges::stable_sort(productIDs, Collator());
}

namespace {

/// The picture of `slot` once it is there; it is fetched on the first call, and kept also when it failed.
void GetPicture(ThemeInfo& theme, const std::string& url, std::shared_ptr<Sprite> ThemeInfo::* slot,
                ThemeInfo::SpriteCallback callback, ProductProvider& provider) {
    if (url.empty()) {
        if (callback) callback(theme.id, nullptr);
        return;
    }
    if (theme.*slot) {
        if (callback) callback(theme.id, theme.*slot);
        return;
    }
    // The theme may be cleared while the picture comes; the callback then still gets it, unstored.
    provider.GetImageAsync(
        theme.id, url,
        [weak = theme.weak_from_this(), slot, callback](const std::string& id, std::shared_ptr<Sprite> sprite) {
            if (auto held = weak.lock()) (*held).*slot = sprite;
            if (callback) callback(id, sprite);
        },
        false);
}

}  // namespace

void ThemeInfo::GetImage(SpriteCallback callback, ProductProvider& productProvider) {
    GetPicture(*this, imageUrl, &ThemeInfo::image, std::move(callback), productProvider);
}

void ThemeInfo::GetLogo(SpriteCallback callback, ProductProvider& productProvider) {
    GetPicture(*this, logoUrl, &ThemeInfo::logo, std::move(callback), productProvider);
}

}  // namespace KIVO::Catalog::RDS
