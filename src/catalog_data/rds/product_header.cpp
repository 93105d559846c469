/*
 * Clears the parts of a product record that came from its full record and answers questions about
 * its pictures.
 */
#include "catalog_data/rds/product_header.h"

#include "app_support/product_registration/product_registration_models.h"
#include "engine/render/texture.h"

namespace KIVO::Catalog::RDS {

void ProductHeader::ClearData() {
    productInfoModel = nullptr;
    productImageCount = inspirationalBuildsCount = buildingInstructionsCount = 0;
    digitalBuildingInstructionAvailable = false;
}

// False until an expiry date is set, because the date starts at the clock's minimum.
bool ProductHeader::ImageUrlsAreValid() const {
    return imagesUrlExpireDate > ExpiryClock::now();
}

void ProductInformation::ClearData() {
    header.ClearData();
    description.clear();
}

// True needs the thumbnail and a picture in each slot; a build with a thumbnail and no slots also
// counts as complete.
bool InspirationalBuild::HasImages() const {
    if (!thumbnail) return false;
    for (const auto& image : images)
        if (!image) return false;
    return true;
}

std::shared_ptr<Sprite> InspirationalBuild::GetImage(int index) const {
    return index >= 0 && size_t(index) < images.size() ? images[size_t(index)] : nullptr;
}

void InspirationalBuild::SetImage(int index, std::shared_ptr<Sprite> image) {
    if (index >= 0 && size_t(index) < images.size()) images[size_t(index)] = std::move(image);
}

}  // namespace KIVO::Catalog::RDS
