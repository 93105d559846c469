/*
 * Checks product records in memory, with no network or scene. A record is filled by a setup call
 * from either a full record or a shorter backend one, which copies texts and addresses and makes
 * room for pictures; the pictures are then put in one by one. The tests follow that room through a
 * second setup, a release of the pictures and a clearing of the data. The last test covers the
 * table that holds the records by product number.
 */
#include "catalog_data/rds/product_data.h"

#include <gmock/gmock.h>

#include "app_support/product_registration/product_registration_models.h"
#include "catalog_data/rds/regional_backend.h"
#include "engine/render/texture.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog::RDS;
using Core::ProductRegistration::ProductInfoModel;
using std::chrono::seconds;

// A sprite without a texture is enough, since the tests only compare pointers and count pictures.
std::shared_ptr<Sprite> Picture() {
    return std::make_shared<Sprite>();
}

/// A full record with `further` pictures past picture 0, builds of the given picture counts and two instructions.
std::shared_ptr<ProductInfoModel> Record(int further, std::vector<int> builds) {
    auto pim = std::make_shared<ProductInfoModel>();
    pim->ProductNumber = "60401";
    // This title stands for a missing one and becomes an empty name in the product.
    pim->Title = "EMPTY";
    pim->Description = "A fire station";
    pim->ThemeId = "city";
    pim->DigitalBuildingInstructionAvailable = true;
    // Only the primary address carries a signed lifetime; the further ones have none.
    pim->PrimaryImage.Url = "https://cdn.example/p0.png?X-Amz-Expires=600&X-Amz-Signature=ab";
    for (int i = 1; i <= further; ++i) pim->Images.push_back({.Url = "https://cdn.example/p" + std::to_string(i)});
    // Each number gives one build with that many blank picture entries, so {2, 1} means two builds
    // with two pictures and one.
    for (const int pictures : builds)
        pim->InspirationalBuilds.push_back(
            {.Images = std::vector<Core::ProductRegistration::PrimayImageInfo>(size_t(pictures))});
    pim->BuildingInstructions = {{.Url = "https://cdn.example/bi1.pdf"}, {.Url = "https://cdn.example/bi2.pdf"}};
    return pim;
}

TEST(ProductDataTest, APictureAddressExpiresByItsSignedLifetimeLessFiveMinutesElseInAYear) {
    // The margin is 300 seconds: a lifetime of 600 leaves 300 and one of 300 leaves nothing.
    // Blanks and a plus sign around the number are accepted. A lifetime that no further parameter
    // follows, or that is no number, counts as absent and gives a year.
    const struct {
        const char* url;
        seconds fromNow;
    } cases[] = {
        {"https://x/p.png?X-Amz-Expires=600&X-Amz-Signature=1", seconds(300)},
        {"https://x/p.png?X-Amz-Expires=300&s=1", seconds(0)},
        {"https://x/p.png?X-Amz-Expires= +900 &s=1", seconds(600)},
        {"https://x/p.png?X-Amz-Expires=600", seconds(365 * 24 * 3600)},
        {"https://x/p.png?X-Amz-Expires=ten&s=1", seconds(365 * 24 * 3600)},
        {"https://x/p.png", seconds(365 * 24 * 3600)},
        // Far beyond the clock's range: held at a century, never wrapped into the past.
        {"https://x/p.png?X-Amz-Expires=9300000000&s=1", seconds(100LL * 365 * 24 * 3600 - 300)},
        {"https://x/p.png?X-Amz-Expires=9223372036854775807&s=1", seconds(100LL * 365 * 24 * 3600 - 300)},
        {"https://x/p.png?X-Amz-Expires=-9223372036854775808&s=1", seconds(-100LL * 365 * 24 * 3600 - 300)},
    };
    for (const auto& [url, fromNow] : cases) {
        // The clock moves during the call, so the expiry must lie between the time before plus the
        // offset and the time after plus the offset.
        const auto before = ExpiryClock::now();
        const auto expiry = ProductData::GetExpireTime(url);
        EXPECT_GE(expiry, before + fromNow) << url;
        EXPECT_LE(expiry, ExpiryClock::now() + fromNow) << url;
    }
    ProductData product("1");
    EXPECT_FALSE(product.header.ImageUrlsAreValid());  // no address yet
    product.SetPrimaryImageUrl("https://x/p.png?X-Amz-Expires=600&s=1");
    EXPECT_TRUE(product.header.ImageUrlsAreValid());
    // 300 seconds less the margin of 300 is zero, so the address has already expired when it is
    // checked.
    product.SetPrimaryImageUrl("https://x/p.png?X-Amz-Expires=300&s=1");
    EXPECT_FALSE(product.header.ImageUrlsAreValid());
}

TEST(ProductDataTest, AFullRecordFillsPicturesBuildsAndInstructions) {
    ProductData product("60401");
    product.Setup(Record(3, {2, 1}));
    // This reference is used again after the second setup below, so it shows the new values
    // without being fetched again.
    const ProductHeader& header = product.header;
    EXPECT_EQ(header.name, "");  // "EMPTY"
    EXPECT_EQ(product.info.description, "A fire station");
    EXPECT_EQ(header.themeID, "city");
    EXPECT_TRUE(header.digitalBuildingInstructionAvailable);
    // The record has no thumbnail address, so the primary one stands in.
    EXPECT_EQ(header.thumbnailUrl, header.primaryImageUrl);
    EXPECT_TRUE(header.ImageUrlsAreValid());
    ASSERT_NE(header.productInfoModel, nullptr);

    // Picture 0 is the primary image, so three further pictures make four, with valid indexes 0 to
    // 3.
    EXPECT_EQ(header.productImageCount, 4);
    EXPECT_EQ(product.GetProductImageUrl(0), header.primaryImageUrl);
    EXPECT_EQ(product.GetProductImageUrl(3), "https://cdn.example/p3");
    EXPECT_EQ(product.GetProductImageUrl(4), "");
    const auto third = Picture();
    product.SetProductImage(3, third);
    // Setting a picture at 4 or -1 is ignored; it neither grows the list nor touches another slot.
    product.SetProductImage(4, Picture());
    product.SetProductImage(-1, Picture());
    EXPECT_EQ(product.GetProductImage(3), third);
    EXPECT_EQ(product.GetProductImage(4), nullptr);
    EXPECT_EQ(product.GetProductImage(-1), nullptr);

    EXPECT_EQ(header.inspirationalBuildsCount, 2);
    EXPECT_EQ(header.inspirationalBuildsImageCount, (std::vector{2, 1}));
    EXPECT_EQ(header.buildingInstructionsCount, 2);
    EXPECT_EQ(product.GetBuildingInstructions(1)->url, "https://cdn.example/bi2.pdf");
    EXPECT_EQ(product.GetBuildingInstructions(2), nullptr);
    EXPECT_EQ(product.GetInspirationalBuild(2), nullptr);

    // A build is complete once its thumbnail and every picture are there.
    InspirationalBuild* build = product.GetInspirationalBuild(1);
    build->SetImage(0, Picture());
    build->SetImage(1, Picture());  // no such slot
    // The one picture slot is filled, but the thumbnail is still missing.
    EXPECT_FALSE(build->HasImages());
    build->thumbnail = Picture();
    EXPECT_TRUE(build->HasImages());
    EXPECT_EQ(build->GetImage(1), nullptr);

    // The same counts again: the builds stay but lose their pictures, the instructions keep theirs.
    product.GetBuildingInstructions(0)->image = Picture();
    // Reuse depends on the number of builds, not on their pictures: there are two again, although
    // the first now has three pictures instead of two.
    product.Setup(Record(0, {3, 1}));
    EXPECT_EQ(product.GetInspirationalBuild(1), build);
    EXPECT_EQ(build->GetImage(0), nullptr);
    EXPECT_EQ(header.inspirationalBuildsImageCount, (std::vector{3, 1}));
    EXPECT_NE(product.GetBuildingInstructions(0)->image, nullptr);
    // No further pictures this time: the count says so, the earlier slots are left as they were.
    EXPECT_EQ(header.productImageCount, 1);
    EXPECT_EQ(product.GetProductImage(3), third);
}

TEST(ProductDataTest, ReleasingAndClearingDropPicturesButKeepTheGrownUpOneAndTheAddresses) {
    ProductData bare("1");
    bare.header.grownUpImage = Picture();
    // The grown-up picture is neither released nor counted.
    EXPECT_EQ(bare.ReleaseImages(), 0);
    EXPECT_NE(bare.header.grownUpImage, nullptr);

    ProductData product("60401");
    product.Setup(Record(2, {2}));
    // One sprite in two fields; only the thumbnail is to be released.
    product.header.grownUpImage = product.header.thumbnail = Picture();
    product.SetProductImage(0, Picture());
    product.SetProductImage(2, Picture());
    product.GetBuildingInstructions(1)->image = Picture();
    product.GetInspirationalBuild(0)->thumbnail = Picture();
    product.GetInspirationalBuild(0)->SetImage(1, Picture());
    // The six are the thumbnail, pictures 0 and 2, the instruction picture, the build's thumbnail
    // and the build's picture 1. Empty slots do not count.
    EXPECT_EQ(product.ReleaseImages(), 6);
    EXPECT_EQ(product.GetProductImage(2), nullptr);
    EXPECT_EQ(product.GetProductImageUrl(2), "https://cdn.example/p2");
    EXPECT_NE(product.header.grownUpImage, nullptr);
    // A second release finds nothing, so the count reports pictures dropped and not slots visited.
    EXPECT_EQ(product.ReleaseImages(), 0);

    product.SetProductImage(1, Picture());
    // Clearing goes further than releasing: counts, texts and the full record go too. The product
    // number and primary address stay, so the product can still be identified and its main picture
    // fetched.
    product.ClearData();
    EXPECT_EQ(product.GetProductImage(1), nullptr);
    EXPECT_EQ(product.header.productInfoModel, nullptr);
    EXPECT_EQ(product.header.productImageCount, 0);
    EXPECT_EQ(product.header.inspirationalBuildsCount, 0);
    EXPECT_EQ(product.header.buildingInstructionsCount, 0);
    EXPECT_FALSE(product.header.digitalBuildingInstructionAvailable);
    EXPECT_EQ(product.info.description, "");
    EXPECT_EQ(product.header.productNumber, "60401");
    EXPECT_FALSE(product.header.primaryImageUrl.empty());
}

TEST(ProductDataTest, ABackendRecordGivesNameThemeAndAddressesAndTheTableNeverReplacesARecord) {
    ProductManager manager;
    const auto held = manager.AddProduct("60401");
    // Adding a number already in the table returns the record held, so pointers given out earlier
    // stay current.
    EXPECT_EQ(manager.AddProduct("60401"), held);
    held->Setup(Catalog::RDS::ProductRegistration::BackendProductData{.ProductNumber = "60401",
                                                                      .Title = "Fire Station",
                                                                      .PrimaryImage = {.Url = "https://x/p.png"},
                                                                      .ThemeId = "city"});
    EXPECT_EQ(held->header.name, "Fire Station");
    EXPECT_EQ(held->header.themeID, "city");
    EXPECT_EQ(held->header.thumbnailUrl, "https://x/p.png");  // no thumbnail of its own
    // The address has no signed lifetime, so it counts as valid for a year.
    EXPECT_TRUE(held->header.ImageUrlsAreValid());

    // This overload takes a finished record, yet it too gives way to the one already held; only
    // 60402 is new.
    manager.AddProduct(std::make_shared<ProductData>("60401"));
    manager.AddProduct(std::make_shared<ProductData>("60402"));
    EXPECT_EQ(manager.GetProduct("60401"), held);
    EXPECT_EQ(manager.GetAllProducts().size(), 2u);

    held->header.thumbnail = Picture();
    manager.GetProduct("60402")->header.primaryImage = Picture();
    // One picture from each product: the thumbnail of the first and the primary image of the
    // second.
    EXPECT_EQ(manager.ReleaseProductImages(), 2);
    // This empties the records but keeps them in the table, while the call to Clear below removes
    // them.
    manager.ClearProductData();
    EXPECT_EQ(manager.Count(), 2u);
    manager.Clear();
    EXPECT_EQ(manager.GetProduct("60401"), nullptr);
}

}  // namespace
}  // namespace KIVO::Testing
