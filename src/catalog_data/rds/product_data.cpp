#include "catalog_data/rds/product_data.h"

#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {

void ProductData::ClearData() {
    const std::lock_guard lock(_lock);
    header.thumbnail = nullptr;
}

int ProductData::ReleaseImages() {
    const std::lock_guard lock(_lock);
    const int released = header.thumbnail ? 1 : 0;
    header.thumbnail = nullptr;
    return released;
}

std::shared_ptr<ProductData> ProductManager::AddProduct(const std::string& productNumber) {
    auto& product = _products[productNumber];
    if (!product) product = std::make_shared<ProductData>(productNumber);
    return product;
}

std::shared_ptr<ProductData> ProductManager::GetProduct(const std::string& productNumber) const {
    const auto found = _products.find(productNumber);
    return found == _products.end() ? nullptr : found->second;
}

void ProductManager::ClearProductData() {
    for (const auto& [number, product] : _products) product->ClearData();
}

void ProductManager::Clear() {
    ClearProductData();
    _products.clear();
}

}  // namespace KIVO::Catalog::RDS
