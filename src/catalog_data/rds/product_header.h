#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KIVO {
struct Sprite;
}

namespace KIVO::Core::ProductRegistration {
struct ProductInfoModel;
}

namespace KIVO::Catalog::RDS {

/// The clock of picture-address expiry: the device's own.
using ExpiryClock = std::chrono::system_clock;

/// A product's display data: number, name, theme, pictures and how many further pictures, builds and instructions
/// its full record has. Screens hold these by pointer; the record that owns one outlives them.
struct ProductHeader {
    std::string productNumber;
    std::optional<std::string> name;  ///< the catalogue's title, trimmed, or the record's; absent for neither
    std::string themeID;
    std::shared_ptr<Sprite> grownUpImage;
    std::shared_ptr<Sprite> primaryImage;
    std::string primaryImageUrl;
    /// After this the picture addresses, which are signed for a while, no longer work.
    ExpiryClock::time_point imagesUrlExpireDate = ExpiryClock::time_point::min();
    std::shared_ptr<Sprite> thumbnail;
    std::string thumbnailUrl;
    int productImageCount = 0;  ///< with picture 0
    int inspirationalBuildsCount = 0;
    std::vector<int> inspirationalBuildsImageCount;
    int buildingInstructionsCount = 0;
    bool digitalBuildingInstructionAvailable = false;
    std::shared_ptr<const Core::ProductRegistration::ProductInfoModel> productInfoModel;

    /// Forgets the full record and its counts; names, addresses and pictures stay.
    void ClearData();
    bool ImageUrlsAreValid() const;
};

struct ProductInformation {
    ProductHeader header;
    std::string description;

    void ClearData();
};

/// Another model built from the product's bricks, with one picture slot per picture of the record.
struct InspirationalBuild {
    std::shared_ptr<Sprite> thumbnail;
    std::vector<std::shared_ptr<Sprite>> images;

    bool HasImages() const;
    /// Null outside the slots.
    std::shared_ptr<Sprite> GetImage(int index) const;
    /// Ignored outside the slots.
    void SetImage(int index, std::shared_ptr<Sprite> image);
};

struct BuildingInstructions {
    std::shared_ptr<Sprite> image;  ///< the document's thumbnail, once downloaded
    std::string url;                ///< of the document
};

}  // namespace KIVO::Catalog::RDS
