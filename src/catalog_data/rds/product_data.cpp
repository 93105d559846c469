/*
 * Fills product records from registration data, works out when their picture addresses run out,
 * and hands out, loads and releases their pictures. Setup stores addresses and counts and prepares
 * empty picture slots; the pictures come later, through SetProductImage or a building instructions
 * fetch that stores its result before calling back. ProductManager keeps the records in a map by
 * product number and shares ownership with its callers, so a record can outlive its place in the
 * map.
 */
#include "catalog_data/rds/product_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app_support/product_registration/product_registration_models.h"
#include "catalog_data/rds/product_provider.h"
#include "catalog_data/rds/regional_backend.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {
namespace {

/// Seconds as a whole number, with an optional sign and white space around it.
std::optional<long long> WholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off here.
    if (text.starts_with('+')) text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a remainder, such as "300s"; a number too large for the type
    // comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A hundred years, in seconds.
constexpr long long MAX_SIGNED_LIFETIME = 100LL * 365 * 24 * 3600;

// Counts references dropped, not memory freed: a sprite that someone else still shares lives on.
int Release(std::shared_ptr<Sprite>& sprite) {
    const int held = sprite ? 1 : 0;
    sprite = nullptr;
    return held;
}

}  // namespace

void ProductData::Setup(const ProductRegistration::BackendProductData& data) {
    header.productNumber = data.ProductNumber;
    header.name = GetValidText(data.Title);
    if (!data.Thumbnail.Url.empty()) header.thumbnailUrl = data.Thumbnail.Url;
    if (!data.PrimaryImage.Url.empty()) {
        SetPrimaryImageUrl(data.PrimaryImage.Url);
        // The primary picture stands in for the thumbnail only when no thumbnail address is known,
        // here or from an earlier setup.
        if (header.thumbnailUrl.empty()) header.thumbnailUrl = data.PrimaryImage.Url;
    }
    header.themeID = data.ThemeId;
}

void ProductData::Setup(std::shared_ptr<const Core::ProductRegistration::ProductInfoModel> pim) {
    header.productInfoModel = pim;
    // A null model replaces the stored one but leaves all other fields as they were.
    if (!pim) return;
    // Held to the end of the method, so the three helpers below run under it. ClearData takes the
    // same lock.
    const std::lock_guard lock(dataAccessLock);
    header.productNumber = pim->ProductNumber;
    if (!pim->PrimaryImage.Url.empty()) {
        SetPrimaryImageUrl(pim->PrimaryImage.Url);
        if (header.thumbnailUrl.empty()) header.thumbnailUrl = pim->PrimaryImage.Url;
    }
    info.description = GetValidText(pim->Description);
    header.name = GetValidText(pim->Title);
    header.themeID = pim->ThemeId;
    header.digitalBuildingInstructionAvailable = pim->DigitalBuildingInstructionAvailable;
    SetupProductImages(*pim);
    SetupInspirationalBuilds(*pim);
    SetupBuildingInstructions(*pim);
}

void ProductData::SetupProductImages(const Core::ProductRegistration::ProductInfoModel& pim) {
    // The extra one is the primary picture, which has index 0 but no slot in productImages. Three
    // further pictures give a count of 4 and the indices 0 to 3.
    header.productImageCount = int(pim.Images.size()) + 1;
    if (pim.Images.empty()) return;
    // Pictures and addresses are kept in parallel, by the same position. Pictures loaded before
    // are dropped, as the new list may differ.
    productImages.assign(pim.Images.size(), nullptr);
    productImagesUrl.clear();
    for (const auto& image : pim.Images) productImagesUrl.push_back(image.Url);
}

void ProductData::SetupInspirationalBuilds(const Core::ProductRegistration::ProductInfoModel& pim) {
    const size_t count = pim.InspirationalBuilds.size();
    header.inspirationalBuildsCount = int(count);
    if (count == 0) return;
    // Builds are recreated only when their number changes; otherwise the entries stay, thumbnails
    // included, and just their picture lists are reset below.
    if (inspirationalBuilds.size() != count) {
        inspirationalBuilds.assign(count, InspirationalBuild());
        header.inspirationalBuildsImageCount.assign(count, 0);
    }
    // The builds may already have the right number while this list does not; resizing keeps the
    // indexed write in the loop within range.
    header.inspirationalBuildsImageCount.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t pictures = pim.InspirationalBuilds[i].Images.size();
        inspirationalBuilds[i].images.assign(pictures, nullptr);
        header.inspirationalBuildsImageCount[i] = int(pictures);
    }
}

void ProductData::SetupBuildingInstructions(const Core::ProductRegistration::ProductInfoModel& pim) {
    const size_t count = pim.BuildingInstructions.size();
    header.buildingInstructionsCount = int(count);
    if (count == 0) return;
    // With an unchanged number the entries keep their loaded images, and only the addresses are
    // renewed.
    if (buildingInstructions.size() != count) buildingInstructions.assign(count, BuildingInstructions());
    for (size_t i = 0; i < count; ++i) buildingInstructions[i].url = pim.BuildingInstructions[i].Url;
}

void ProductData::SetPrimaryImageUrl(const std::string& url) {
    header.primaryImageUrl = url;
    // Address and expiry are set together, so a new primary address should go through this method,
    // or the old expiry would stay.
    header.imagesUrlExpireDate = GetExpireTime(url);
}

ExpiryClock::time_point ProductData::GetExpireTime(const std::string& url) {
    static const std::string key = "Amz-Expires=";
    const auto now = ExpiryClock::now();
    const size_t start = url.find(key);
    if (start != std::string::npos) {
        const size_t end = url.find('&', start);
        if (end != std::string::npos) {
            const size_t from = start + key.size();
            if (const auto seconds = WholeNumber(std::string_view(url).substr(from, end - from))) {
                // A signed lifetime beyond a century says "for good"; held there, the sum stays within the clock's
                // range, which ends about 292 years from 1970.
                const long long bounded = std::clamp(*seconds, -MAX_SIGNED_LIFETIME, MAX_SIGNED_LIFETIME);
                // The time runs from now and ends five minutes early, so an address is renewed
                // before it stops working. "Amz-Expires=3600&" gives 3300 seconds, or 55 minutes;
                // a lifetime of 200 gives a time 100 seconds in the past, which counts as expired
                // at once.
                return now + std::chrono::seconds(bounded - 300);
            }
        }
    }
    // Without a lifetime that can be read, the address counts as good for 365 days.
    return now + std::chrono::hours(24 * 365);
}

std::string ProductData::GetValidText(const std::string& txt) {
    // Only the exact word "EMPTY" stands for no text; "Empty" is kept.
    return txt == "EMPTY" ? std::string() : txt;
}

std::shared_ptr<Sprite> ProductData::GetProductImage(int index) const {
    if (index == 0) return header.primaryImage;
    // Further pictures start at index 1, so index 3 is slot 2. An index out of range gives null,
    // the same as a picture not loaded yet.
    return index >= 1 && size_t(index) <= productImages.size() ? productImages[size_t(index) - 1] : nullptr;
}

// A picture for an index out of range is dropped without notice, so the slots must have been set
// up first.
void ProductData::SetProductImage(int index, std::shared_ptr<Sprite> img) {
    if (index == 0)
        header.primaryImage = std::move(img);
    else if (index >= 1 && size_t(index) <= productImages.size())
        productImages[size_t(index) - 1] = std::move(img);
}

std::string ProductData::GetProductImageUrl(int index) const {
    if (index == 0) return header.primaryImageUrl;
    return index >= 1 && size_t(index) <= productImagesUrl.size() ? productImagesUrl[size_t(index) - 1] : "";
}

InspirationalBuild* ProductData::GetInspirationalBuild(int index) {
    // The pointer leads into the vector and holds only until a later Setup replaces its entries,
    // so it should not be stored.
    return index >= 0 && size_t(index) < inspirationalBuilds.size() ? &inspirationalBuilds[size_t(index)] : nullptr;
}

BuildingInstructions* ProductData::GetBuildingInstructions(int index) {
    return index >= 0 && size_t(index) < buildingInstructions.size() ? &buildingInstructions[size_t(index)] : nullptr;
}

void ProductData::FetchProductBuildingInstructions(int index, BuildingInstructionsCallback callback,
                                                   RemoteDataService& rds) {
    if (!callback) return;
    const std::string number = header.productNumber;
    BuildingInstructions* instructions = GetBuildingInstructions(index);
    // A loaded picture is answered at once, so the callback can run before this method returns.
    if (instructions && instructions->image) return callback(number, index, instructions);
    const auto& pim = header.productInfoModel;
    if (index < 0 || index >= header.buildingInstructionsCount || !pim ||
        size_t(index) >= pim->BuildingInstructions.size())
        return callback(number, index, nullptr);
    // Taken now: a refresh of the addresses may replace the record's full record.
    const std::string url = pim->BuildingInstructions[size_t(index)].Thumbnail.Url;
    // The pending request holds only a weak reference, so waiting for a picture does not keep the
    // record alive.
    const std::weak_ptr<ProductData> weak = weak_from_this();
    // Needs a record owned by a shared_ptr; for any other, shared_from_this throws.
    const auto self = shared_from_this();
    rds.MakeSureImageUrlsAreValid(self, [weak, url, index, callback, service = Ref<RemoteDataService>(&rds)](bool) {
        // Once the service is gone the request ends here, without a callback.
        if (!service) return;
        service->GetProductProvider().GetImageAsync(
            weak.lock() ? weak.lock()->header.productNumber : std::string(), url,
            [weak, index, callback](const std::string& id, std::shared_ptr<Sprite> sprite) {
                // The entry is looked up again because the record may have gone or its list may
                // have been replaced during the load; a pointer taken earlier could dangle.
                const auto product = weak.lock();
                BuildingInstructions* held = product ? product->GetBuildingInstructions(index) : nullptr;
                if (held) held->image = std::move(sprite);
                // Null means that the record or the entry is gone. If the load delivered a null
                // sprite, the entry is still passed, so the callback has to check its image as
                // well.
                callback(id, index, held);
            },
            false);
    });
}

void ProductData::ClearData() {
    const std::lock_guard lock(dataAccessLock);
    info.ClearData();
    ReleaseImages();
}

// Empties the slots but keeps their number, and leaves addresses and counts alone, so the same
// indices stay valid and the pictures can be loaded again.
int ProductData::ReleaseImages() {
    int released = Release(header.primaryImage) + Release(header.thumbnail);
    for (auto& image : productImages) released += Release(image);
    for (auto& instructions : buildingInstructions) released += Release(instructions.image);
    for (auto& build : inspirationalBuilds) {
        released += Release(build.thumbnail);
        for (auto& image : build.images) released += Release(image);
    }
    return released;
}

std::shared_ptr<ProductData> ProductManager::AddProduct(const std::string& productNumber) {
    // The index operator inserts a null entry for an unknown number, which the next line fills; a
    // known record is returned unchanged.
    auto& product = productIdToProductData[productNumber];
    if (!product) product = std::make_shared<ProductData>(productNumber);
    return product;
}

void ProductManager::AddProduct(std::shared_ptr<ProductData> product) {
    if (!product) return;
    const std::string number = product->header.productNumber;
    // try_emplace keeps a record already stored under this number, and the one passed in is then
    // not added.
    productIdToProductData.try_emplace(number, std::move(product));
}

void ProductManager::FetchProductBuildingInstructions(const std::string& productNumber, int index,
                                                      BuildingInstructionsCallback callback, RemoteDataService& rds) {
    if (!callback) return;
    if (const auto product = GetProduct(productNumber))
        product->FetchProductBuildingInstructions(index, std::move(callback), rds);
    else
        callback(productNumber, index, nullptr);
}

std::shared_ptr<ProductData> ProductManager::GetProduct(const std::string& productNumber) const {
    // Uses find so that asking for an unknown number does not add an entry.
    const auto found = productIdToProductData.find(productNumber);
    return found == productIdToProductData.end() ? nullptr : found->second;
}

void ProductManager::ClearProductData() {
    for (const auto& [number, product] : productIdToProductData) product->ClearData();
}

void ProductManager::Clear() {
    // Clearing comes before the map is emptied, because a record still held elsewhere survives the
    // removal and would otherwise keep its pictures loaded.
    ClearProductData();
    productIdToProductData.clear();
}

int ProductManager::ReleaseProductImages() {
    int released = 0;
    // Unlike ClearProductData, this leaves each record's info in place and gives up only the
    // pictures.
    for (const auto& [number, product] : productIdToProductData) released += product->ReleaseImages();
    return released;
}

}  // namespace KIVO::Catalog::RDS
