/*
 * Drives the remote data service from a product record to delivered pictures, with the demo site
 * as web server. The fixture builds the service without a regional backend and fills one product
 * with addresses on that server. Requests answer through callbacks, so the tests step the engine
 * until the answer arrives and then check both the value and what stayed on the product. Server
 * request counts show when a picture came from memory or was not asked for at all. A last test
 * covers the connection checker.
 */
#include <gmock/gmock.h>

#include "app_support/product_registration/product_registration_models.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/rds/asset_downloader.h"
#include "catalog_data/rds/product_provider.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog::RDS;
using Core::ProductRegistration::ProductInfoModel;

/// A service without a regional backend, and one product whose full record names the demo's pictures.
struct ProductPicturesTest : DemoSiteTest {
    ProductPicturesTest() {
        SceneObject& object = SceneObject::Create("RemoteDataService");
        // The object is inactive while components are added, so the downloader is already in place
        // when the service becomes active with it.
        object.SetActive(false);
        object.AddComponent<AssetDownloader>();
        service = &object.AddComponent<RemoteDataService>();
        object.SetActive(true);
    }

    std::string Picture(const std::string& name, const std::string& query = "") const {
        return services.Url("/assets/pictures/themes/" + name + ".png" + query);
    }

    /// Sets the product up from a record whose addresses stay valid for `seconds` (less the five-minute margin).
    std::shared_ptr<ProductData> WithRecord(int seconds) {
        auto pim = std::make_shared<ProductInfoModel>();
        pim->ProductNumber = "60401";
        pim->Title = "Fire Station";
        // The signature goes on the primary address alone, and that one decides when the whole
        // record is due for a refresh. With 3600 the addresses hold for 3300 seconds; with 300
        // they have expired at once.
        const std::string signature = "?X-Amz-Expires=" + std::to_string(seconds) + "&X-Amz-Signature=1";
        pim->PrimaryImage.Url = Picture("farm", signature);
        // Picture 1 exists on the server and picture 2 does not, which gives one success and one
        // failed fetch.
        pim->Images = {{.Url = Picture("space")}, {.Url = services.Url("/assets/pictures/missing.png")}};
        pim->InspirationalBuilds = {{.Images = {{.Url = Picture("farm")}, {.Url = Picture("space")}}}};
        pim->BuildingInstructions = {{.Url = "https://cdn.example/bi.pdf", .Thumbnail = {.Url = Picture("space")}}};
        // A second call in the same test gets the same product back and sets it up anew.
        auto product = service->GetProductManager().AddProduct("60401");
        product->Setup(pim);
        return product;
    }

    /// Runs a call to its callback, which must come once, and gives what it got.
    template <class T>
    T Await(const std::function<void(std::function<void(T)>)>& call) {
        int calls = 0;
        // Starts as null or false, so a callback that never comes gives that value as well; the
        // count below tells the two apart.
        T received{};
        call([&](T value) {
            ++calls;
            received = std::move(value);
        });
        EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
        // A few extra steps give a mistaken second callback the chance to show up in the count.
        Step(3);
        EXPECT_EQ(calls, 1);
        return received;
    }

    std::shared_ptr<Sprite> Image(int index) {
        return Await<std::shared_ptr<Sprite>>([&](auto done) {
            service->GetProductImage("60401", index,
                                     [done, index](const std::string& id, int i, std::shared_ptr<Sprite> s) {
                                         // The callback must name the product and index that were
                                         // asked for, so that a caller with several requests open
                                         // can match the answers.
                                         EXPECT_EQ(id, "60401");
                                         EXPECT_EQ(i, index);
                                         done(std::move(s));
                                     });
        });
    }

    // Not owned here; the scene object holds the component.
    RemoteDataService* service = nullptr;
};

TEST_F(ProductPicturesTest, AFullRecordsPicturesArriveOnceAndStayOnTheProduct) {
    const auto product = WithRecord(3600);
    const auto primary = Image(0);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(product->header.primaryImage, primary);
    const auto further = Image(1);
    ASSERT_NE(further, nullptr);
    EXPECT_EQ(product->GetProductImage(1), further);
    EXPECT_EQ(Image(2), nullptr);  // the service has no such picture
    EXPECT_EQ(Image(3), nullptr);  // past the record's pictures
    // With the request list emptied, a count of zero shows that the second call for picture 1 was
    // answered from the product.
    services.ClearRequests();
    EXPECT_EQ(Image(1), further);
    EXPECT_EQ(services.Count("*"), 0);

    const auto buildImage = Await<std::shared_ptr<Sprite>>([&](auto done) {
        service->GetProductInspirationalBuildImage("60401", 0, 1,
                                                   [done](const std::string&, int, int, auto s) { done(s); });
    });
    ASSERT_NE(buildImage, nullptr);
    EXPECT_EQ(product->GetInspirationalBuild(0)->GetImage(1), buildImage);
    // The record has only build 0, so index 1 must still call back, with null.
    const auto noBuild = Await<std::shared_ptr<Sprite>>([&](auto done) {
        service->GetProductInspirationalBuildImage("60401", 1, 0,
                                                   [done](const std::string&, int, int, auto s) { done(s); });
    });
    EXPECT_EQ(noBuild, nullptr);

    const auto instructions = Await<BuildingInstructions*>([&](auto done) {
        service->GetProductBuildingInstructions("60401", 0, [done](const std::string&, int, auto* b) { done(b); });
    });
    ASSERT_NE(instructions, nullptr);
    // The picture comes from the instruction's thumbnail address, while the document's own address
    // is only passed on.
    EXPECT_NE(instructions->image, nullptr);
    EXPECT_EQ(instructions->url, "https://cdn.example/bi.pdf");
    // Index 1 lies past the single instruction and product "1" is not held; both must answer with
    // null instead of leaving the caller waiting.
    for (const auto& [number, index] : {std::pair{"60401", 1}, std::pair{"1", 0}})
        EXPECT_EQ(Await<BuildingInstructions*>([&](auto done) {
                      service->GetProductBuildingInstructions(number, index,
                                                              [done](const std::string&, int, auto* b) { done(b); });
                  }),
                  nullptr);

    const auto thumbnail = Await<std::shared_ptr<Sprite>>([&](auto done) {
        service->GetProductThumbnail("60401", [done](const std::string&, auto s, auto) { done(s); });
    });
    EXPECT_NE(thumbnail, nullptr);
    // Pictures 0 and 1, the build picture, the instruction picture and the thumbnail.
    EXPECT_EQ(service->FreeProductImages("60401"), 5);
    log.Clear();
}

TEST_F(ProductPicturesTest, ExpiredAddressesClearTheRecordAndAProductNotHeldGetsNull) {
    WithRecord(3600);
    // The answer is false for a product whose addresses are still valid and also for one that is
    // not held, so false alone does not tell whether a record exists.
    EXPECT_FALSE(Await<bool>([&](auto done) { service->MakeSureProductDataAreValid("60401", done); }));
    EXPECT_FALSE(Await<bool>([&](auto done) { service->MakeSureProductDataAreValid("1", done); }));

    // Past their lifetime the addresses are refreshed: without a regional backend the record is left cleared,
    // and no picture is fetched from an address that no longer works.
    const auto product = WithRecord(300);
    services.ClearRequests();
    EXPECT_EQ(Image(1), nullptr);
    EXPECT_EQ(services.Count("*"), 0);
    EXPECT_EQ(product->header.productInfoModel, nullptr);
    // Clearing takes the full record but leaves the name.
    EXPECT_EQ(product->header.name, "Fire Station");

    // Starts as a real address, so the null below proves that the callback ran, and that it ran
    // before the call returned.
    const ProductInformation* text = &product->info;
    service->GetProductTextData("1", [&](const std::string&, const ProductInformation* info) { text = info; });
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(Image(0), nullptr);  // no full record
    // The callback gives a picture and a product, so both travel as one pair through the helper,
    // which waits for a single value.
    const auto [sprite, held] = Await<std::pair<std::shared_ptr<Sprite>, std::shared_ptr<ProductData>>>([&](auto done) {
        service->GetProductThumbnail("1", [done](const std::string&, auto s, auto p) { done({s, p}); });
    });
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(held, nullptr);
}

TEST_F(ProductPicturesTest, TheConnectionCheckerProbesOnceAtATime) {
    auto& checker = SceneObject::Create("Checker").AddComponent<ConnectionChecker>();
    checker.SetCheckUrl(services.Url("/assets/app_config_v7.json"));
    std::vector<bool> answers;
    // Both inner callbacks would add false, so a single true in the list shows that neither ran.
    // One call comes from inside the answer, when the checker still counts as busy, and the other
    // while the probe is under way.
    checker.CheckConnectivity([&](bool reached) {
        answers.push_back(reached);
        checker.CheckConnectivity([&](bool) { answers.push_back(false); });  // still checking: dropped
    });
    checker.CheckConnectivity([&](bool) { answers.push_back(false); });  // dropped too
    ASSERT_TRUE(StepUntil([&] { return !checker.IsChecking(); }));
    // Extra steps let a check that was queued instead of dropped reveal itself.
    Step(3);
    EXPECT_THAT(answers, testing::ElementsAre(true));
    EXPECT_EQ(services.Count("/assets/app_config_v7.json"), 1);

    // The server does respond here, but a 404 still counts as not reached. This also shows that
    // the checker accepts a new call once the earlier probe has ended.
    services.Fail("/assets/app_config_v7.json", 404, 1);
    checker.CheckConnectivity([&](bool reached) { answers.push_back(reached); });
    ASSERT_TRUE(StepUntil([&] { return !checker.IsChecking(); }));
    EXPECT_THAT(answers, testing::ElementsAre(true, false));
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
