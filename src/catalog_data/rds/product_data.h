#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalog_data/rds/product_header.h"

namespace KIVO::Catalog::RDS {

namespace ProductRegistration {
struct BackendProductData;
}
class RemoteDataService;

/// Gets the instruction with its picture, or null for one that the record does not have.
using BuildingInstructionsCallback =
    std::function<void(const std::string& productNumber, int index, BuildingInstructions* instructions)>;

/// One product of the table: its header and description, and the pictures, builds and instructions of its full
/// record. Picture 0 is the header's primary picture; picture i >= 1 is the i-th further one. Main thread; the
/// record's own re-entrant lock keeps a set-up from a full record and a clear from interleaving.
class ProductData : public std::enable_shared_from_this<ProductData> {
public:
    explicit ProductData(std::string productNumber) { header.productNumber = std::move(productNumber); }
    ProductData(const ProductData&) = delete;
    ProductData& operator=(const ProductData&) = delete;

    /// From the regional backend's product list: number, name, theme and the two picture addresses.
    void Setup(const ProductRegistration::BackendProductData& data);
    /// From the registration service's full record, which the header then holds; null only sets that.
    void Setup(std::shared_ptr<const Core::ProductRegistration::ProductInfoModel> pim);
    void SetupProductImages(const Core::ProductRegistration::ProductInfoModel& pim);
    void SetupInspirationalBuilds(const Core::ProductRegistration::ProductInfoModel& pim);
    void SetupBuildingInstructions(const Core::ProductRegistration::ProductInfoModel& pim);

    void SetPrimaryImageUrl(const std::string& url);
    /// A signed address lives for its "Amz-Expires=" seconds less a margin of five minutes; any other for a year.
    static ExpiryClock::time_point GetExpireTime(const std::string& url);
    /// "" for an empty text and for the services' "EMPTY".
    static std::string GetValidText(const std::string& txt);

    std::shared_ptr<Sprite> GetProductImage(int index) const;
    /// Ignored for an index without a slot.
    void SetProductImage(int index, std::shared_ptr<Sprite> img);
    std::string GetProductImageUrl(int index) const;
    std::shared_ptr<Sprite> GetProductGrownUpImage() const { return header.grownUpImage; }
    InspirationalBuild* GetInspirationalBuild(int index);
    BuildingInstructions* GetBuildingInstructions(int index);
    /// The instruction with its thumbnail picture, downloaded through the service's provider once the picture
    /// addresses are known to be valid. The record must be held by a shared pointer while the download runs.
    void FetchProductBuildingInstructions(int index, BuildingInstructionsCallback callback, RemoteDataService& rds);

    /// Forgets the full record and its counts, and releases the pictures; number, name, addresses and the
    /// grown-up picture stay.
    void ClearData();
    /// Drops every picture but the grown-up one, and counts those that were held. Addresses and slots stay.
    int ReleaseImages();

    ProductInformation info;
    ProductHeader& header = info.header;
    std::vector<BuildingInstructions> buildingInstructions;
    std::vector<InspirationalBuild> inspirationalBuilds;

private:
    std::vector<std::string> productImagesUrl;           ///< pictures 1 and up
    std::vector<std::shared_ptr<Sprite>> productImages;  ///< pictures 1 and up
    std::recursive_mutex dataAccessLock;
};

/// Product number to product. Records are shared: themes, screens and the table see the same ones.
class ProductManager {
public:
    /// The held record, else a new one of that number.
    std::shared_ptr<ProductData> AddProduct(const std::string& productNumber);
    /// Added under its number unless that number is held: a held record is never replaced.
    void AddProduct(std::shared_ptr<ProductData> product);
    std::shared_ptr<ProductData> GetProduct(const std::string& productNumber) const;
    const std::map<std::string, std::shared_ptr<ProductData>>& GetAllProducts() const { return productIdToProductData; }
    /// Every record's `ClearData`; the records stay.
    void ClearProductData();
    void Clear();
    int ReleaseProductImages();
    /// The held record's `FetchProductBuildingInstructions`; null for a number that is not held.
    void FetchProductBuildingInstructions(const std::string& productNumber, int index,
                                          BuildingInstructionsCallback callback, RemoteDataService& rds);
    size_t Count() const { return productIdToProductData.size(); }
    const std::map<std::string, std::shared_ptr<ProductData>>& Products() const { return productIdToProductData; }

private:
    std::map<std::string, std::shared_ptr<ProductData>> productIdToProductData;
};

}  // namespace KIVO::Catalog::RDS
