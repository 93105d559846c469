// The product operations of the remote data service: headers, texts and the pictures of full product records.

#include "app_support/product_registration/product_registration_models.h"
#include "catalog_data/rds/product_provider.h"
#include "catalog_data/rds/regional_backend.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {

// Looks the product up by number, adds an entry for a number not met before, and asks the backend
// only when no full record is held yet. The callback may come within the call or later, so callers
// can't count on either. A number always has an entry by the time the backend is checked; a
// registration code has none until its record arrives.
void RemoteDataService::GetProductHeader(const std::string& productNumber,
                                         const std::function<void(const ProductHeader*)>& callback, bool isNumber) {
    if (!callback) return;
    std::shared_ptr<ProductData> product;
    if (isNumber) {
        product = productManager.GetProduct(productNumber);
        if (!product)
            product = productManager.AddProduct(productNumber);
        else if (product->header.productInfoModel)
            return callback(&product->header);
    }
    // With no backend a number still gets its header, full record or not, while a code has no
    // product to show and gives null.
    if (!productRegistrationService) return callback(product ? &product->header : nullptr);
    productProvider->GetProductInfoModelAsync(
        productNumber,
        [self = Ref<RemoteDataService>(this), weak = std::weak_ptr<ProductData>(product), callback](
            const std::string&, std::shared_ptr<Core::ProductRegistration::ProductInfoModel> pim) {
            // The service may be gone when the answer comes; nothing of it is touched then, and
            // the caller still hears back.
            if (!self) return callback(nullptr);
            auto held = weak.lock();
            if (!pim) {
                // No record came: the connection is checked, and a product that is still held is
                // set up without one, so its header is handed out all the same.
                self->CheckConnection();
                if (!held) return callback(nullptr);
                held->Setup(nullptr);
                return callback(&held->header);
            }
            // For a code `held` is empty here, because no product was known at the time of the
            // request. The record's own number then finds an entry already in the table, and only
            // failing that is a new product made.
            if (!held) held = self->productManager.GetProduct(pim->ProductNumber);
            if (!held) held = std::make_shared<ProductData>(pim->ProductNumber);
            held->Setup(pim);
            self->productManager.AddProduct(held);
            callback(&held->header);
        },
        isNumber);
}

// The text pointer leads into the product itself, which is kept alive here just for the length of
// the callback. A caller who needs the text later has to copy it.
void RemoteDataService::GetProductTextData(
    const std::string& productNumber,
    const std::function<void(const std::string&, const ProductInformation*)>& callback) {
    if (!callback) return;
    const auto product = productManager.GetProduct(productNumber);
    callback(productNumber, product ? &product->info : nullptr);
}

void RemoteDataService::GetProductThumbnail(
    const std::string& productNumber,
    std::function<void(const std::string&, std::shared_ptr<Sprite>, std::shared_ptr<ProductData>)> callback) {
    if (!callback) return;
    const auto product = productManager.GetProduct(productNumber);
    if (!product) return callback(productNumber, nullptr, nullptr);
    if (product->header.thumbnail) return callback(productNumber, product->header.thumbnail, product);
    // The picture is stored only once it arrives, so a second call before that asks the provider
    // again.
    productProvider->GetImageAsync(
        productNumber, product->header.thumbnailUrl,
        [weak = std::weak_ptr<ProductData>(product), callback](const std::string& id, std::shared_ptr<Sprite> sprite) {
            // A weak reference, so a pending download does not keep a released product alive. The
            // caller then gets the sprite with a null product.
            const auto held = weak.lock();
            if (held) held->header.thumbnail = sprite;
            callback(id, std::move(sprite), held);
        },
        false);
}

void RemoteDataService::GetProductPrimaryImage(const std::string& productNumber, ImageCallback callback) {
    if (!callback) return;
    GetProductImage(productNumber, 0,
                    [callback](const std::string& id, int, std::shared_ptr<Sprite> sprite) { callback(id, sprite); });
}

// A picture already held is returned without a look at its address. Otherwise the addresses are
// validated first, which may replace the record, and only then is the address for `index` read.
void RemoteDataService::GetProductImage(const std::string& productNumber, int index, IndexedImageCallback callback) {
    if (!callback) return;
    const auto product = productManager.GetProduct(productNumber);
    if (!product || !product->header.productInfoModel) return callback(productNumber, index, nullptr);
    if (auto held = product->GetProductImage(index)) return callback(productNumber, index, held);
    MakeSureImageUrlsAreValid(product, [self = Ref<RemoteDataService>(this), weak = std::weak_ptr<ProductData>(product),
                                        productNumber, index, callback](bool) {
        // Whether a refresh took place does not matter here; the product is examined afresh in
        // both cases. With an image count of 3, index 2 is the last one served, and 3 or -1 gives
        // null.
        const auto held = weak.lock();
        if (!self || !held || index < 0 || index >= held->header.productImageCount)
            return callback(productNumber, index, nullptr);
        self->productProvider->GetImageAsync(
            productNumber, held->GetProductImageUrl(index),
            [weak, index, callback](const std::string& id, std::shared_ptr<Sprite> sprite) {
                // The sprite is copied into the product before the next line moves it away to the
                // caller.
                if (const auto product = weak.lock()) product->SetProductImage(index, sprite);
                callback(id, index, std::move(sprite));
            },
            false);
    });
}

// The build is passed as a raw pointer and may be null, so callers must test it. It should not be
// kept past the callback, since a refresh can replace the record behind it.
void RemoteDataService::GetProductInspirationalBuild(
    const std::string& productNumber, int index,
    const std::function<void(const std::string&, int, InspirationalBuild*)>& callback) {
    if (!callback) return;
    const auto product = productManager.GetProduct(productNumber);
    callback(productNumber, index, product ? product->GetInspirationalBuild(index) : nullptr);
}

// Follows the same path as `GetProductImage`, with two indices: the build within the product, then
// the picture within the build.
void RemoteDataService::GetProductInspirationalBuildImage(
    const std::string& productNumber, int buildIndex, int imageIndex,
    std::function<void(const std::string&, int, int, std::shared_ptr<Sprite>)> callback) {
    if (!callback) return;
    const auto product = productManager.GetProduct(productNumber);
    InspirationalBuild* build = product ? product->GetInspirationalBuild(buildIndex) : nullptr;
    if (!build) return callback(productNumber, buildIndex, imageIndex, nullptr);
    if (auto held = build->GetImage(imageIndex)) return callback(productNumber, buildIndex, imageIndex, held);
    MakeSureImageUrlsAreValid(product, [self = Ref<RemoteDataService>(this), weak = std::weak_ptr<ProductData>(product),
                                        productNumber, buildIndex, imageIndex, callback](bool) {
        const auto held = weak.lock();
        // The conditional makes a new shared pointer, which this reference keeps alive to the end
        // of the block. A released product thus gives a null `pim`, and the test below stops
        // before reading any sizes.
        const auto& pim = held ? held->header.productInfoModel : nullptr;
        // The record may have been refreshed meanwhile: the address is looked up in the one it has now.
        if (!self || !pim || buildIndex < 0 || size_t(buildIndex) >= pim->InspirationalBuilds.size() ||
            imageIndex < 0 || size_t(imageIndex) >= pim->InspirationalBuilds[size_t(buildIndex)].Images.size())
            return callback(productNumber, buildIndex, imageIndex, nullptr);
        self->productProvider->GetImageAsync(
            productNumber, pim->InspirationalBuilds[size_t(buildIndex)].Images[size_t(imageIndex)].Url,
            [weak, buildIndex, imageIndex, callback](const std::string& id, std::shared_ptr<Sprite> sprite) {
                const auto product = weak.lock();
                // The build is found again by its index, as the pointer from the start of the call
                // may belong to a record cleared since.
                if (InspirationalBuild* build = product ? product->GetInspirationalBuild(buildIndex) : nullptr)
                    build->SetImage(imageIndex, sprite);
                callback(id, buildIndex, imageIndex, std::move(sprite));
            },
            false);
    });
}

// The product table handles the request and receives this service along with it; an empty callback
// is passed on unchecked.
void RemoteDataService::GetProductBuildingInstructions(const std::string& productNumber, int index,
                                                       BuildingInstructionsCallback callback) {
    productManager.FetchProductBuildingInstructions(productNumber, index, std::move(callback), *this);
}

// False can mean that the product is unknown or that its addresses still work; the caller can't
// tell which.
void RemoteDataService::MakeSureProductDataAreValid(const std::string& productNumber,
                                                    std::function<void(bool refreshed)> callback) {
    const auto product = productManager.GetProduct(productNumber);
    if (!product) {
        if (callback) callback(false);
        return;
    }
    MakeSureImageUrlsAreValid(product, std::move(callback));
}

// `product` must not be null. The callback may be empty, and comes within the call when the
// addresses are still valid.
void RemoteDataService::MakeSureImageUrlsAreValid(const std::shared_ptr<ProductData>& product,
                                                  std::function<void(bool refreshed)> callback) {
    if (product->header.ImageUrlsAreValid()) {
        if (callback) callback(false);
        return;
    }
    // Clearing has to come first: while a full record is present `GetProductHeader` answers from
    // it and asks nobody. The number must survive the clearing, as it is read for the request
    // right after.
    product->ClearData();
    GetProductHeader(
        product->header.productNumber,
        [callback](const ProductHeader*) {
            // True says that the header was asked for again, not that new addresses came; a failed
            // request ends here too. This is why the picture methods check the record once more.
            if (callback) callback(true);
        },
        true);
}

}  // namespace KIVO::Catalog::RDS
