#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace KIVO {
struct Sprite;
}

namespace KIVO::Catalog::RDS {

/// A product's display data: number, name and pictures.
struct ProductHeader {
    std::string productNumber;
    std::optional<std::string> name;  ///< the catalogue's title, trimmed; absent for a product of no catalogue
    std::shared_ptr<Sprite> grownUpImage;
    std::shared_ptr<Sprite> thumbnail;
    std::string thumbnailUrl;
};

/// One product of the table. Its own lock guards its set-up and clearing.
class ProductData {
public:
    explicit ProductData(std::string productNumber) { header.productNumber = std::move(productNumber); }

    /// Drops what came from a product record; the number, the name and the grown-up picture stay.
    void ClearData();
    /// The sprites released, the grown-up picture apart.
    int ReleaseImages();

    ProductHeader header;

private:
    std::mutex _lock;
};

/// Product number to product.
class ProductManager {
public:
    std::shared_ptr<ProductData> AddProduct(const std::string& productNumber);
    std::shared_ptr<ProductData> GetProduct(const std::string& productNumber) const;
    void ClearProductData();
    void Clear();
    size_t Count() const { return _products.size(); }
    const std::map<std::string, std::shared_ptr<ProductData>>& Products() const { return _products; }

private:
    std::map<std::string, std::shared_ptr<ProductData>> _products;
};

}  // namespace KIVO::Catalog::RDS
