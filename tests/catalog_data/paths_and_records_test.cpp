/*
 * Checks the path builders, the app configuration and the animation descriptor by comparing
 * results with literal values. The path test needs no stored state except the base addresses,
 * which it sets before asking for a web folder. The second test reuses one configuration and one
 * descriptor from step to step, so the order of its checks matters: later expectations rest on
 * what earlier parses and calls left behind.
 */
#include <gmock/gmock.h>

#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/animation_descriptor.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog;

struct PathsAndRecordsTest : EngineTest {};

TEST_F(PathsAndRecordsTest, PathsJoinAndNameAsPublished) {
    // A separator is added only when neither side brings one, and an empty part adds none. Doubled
    // slashes are not collapsed, so "a/" with "/b" gives "a//b".
    EXPECT_EQ(Combine({"a/", "b"}), "a/b");
    EXPECT_EQ(Combine({"a", "/b"}), "a/b");
    EXPECT_EQ(Combine({"a", "b"}), "a/b");
    EXPECT_EQ(Combine({"a/", "/b"}), "a//b");
    EXPECT_EQ(Combine({"", "b"}), "b");
    EXPECT_EQ(ABPaths::VersionName(13), "version13");
    EXPECT_EQ(ABPaths::VersionName(-2), "version-2");
    EXPECT_EQ(ABPaths::MeshVariantName("5f", "0"), "5f_0");
    ABPaths::SetBaseUrls("https://dev/", "https://qa/", "https://live/");
    EXPECT_EQ(ABPaths::AnimationFolder(AssetLocation::WebLive, 15),
              "https://live/assetbundles/animations/version15/android");
    EXPECT_EQ(ABPaths::AssetsBaseUrl(AssetLocation(7)), "");
    EXPECT_EQ(AssetPath::GetModelIdFromPath("x/123"), "123");
    EXPECT_EQ(AssetPath::GetModelIdFromPath("x/abc"), "");
    // 2147483648 is one more than a signed 32-bit integer can hold, so it is refused like text
    // that is no number.
    EXPECT_EQ(AssetPath::GetModelIdFromPath("x/2147483648"), "");
    // Outside the data folder only the slashes change, one for one, so each pair of backslashes
    // becomes "//". A path under the data folder is instead cut down to start at "Assets".
    EXPECT_EQ(AssetPath::ToProjectPath("C:\\\\elsewhere\\\\a.png"), "C://elsewhere//a.png");
    EXPECT_EQ(AssetPath::ToProjectPath((dataFolder / "m" / "a.png").string()), "Assets/m/a.png");
    EXPECT_EQ(AssetPath::outABAnimationsAndroid,
              "Assets/KIVOAssetProcessorResources/OUT/assetbundles/animations/android");
    EXPECT_TRUE(AssetPath::AssetIsTexture("a.PNG"));
    // "%2e%2e" is ".." in percent-encoding, so a name must be refused even when the dots only
    // appear after decoding.
    for (const char* unsafe : {"..", ".", "a/b", "a\\\\b", "", "a?b", "%2e%2e"})
        EXPECT_FALSE(IsSafeName(unsafe)) << unsafe;
    EXPECT_TRUE(IsSafeName("m5c35b4df2b"));
}

TEST_F(PathsAndRecordsTest, ConfigurationAndDescriptorReadWhatTheyCanAndKeepDefaults) {
    CatalogueAppConfig config;
    ASSERT_NE(config.CreateFromJsonText(R"({"catalogYear": "2031", "catalogYearPeriod": "1hy",
        "availableAnimations": [{"id": "123", "isStatic": true}, {"id": "9"}]})"),
              nullptr);
    // The text names no versions, so 13 and 15 are the defaults.
    EXPECT_EQ(config.GetCatalogsVersion(), 13);
    EXPECT_EQ(config.GetAnimationsVersion(), 15);
    ASSERT_EQ(config.availableAnimations.size(), 2u);
    EXPECT_EQ(config.availableAnimations[0]->ToString(), "{id:123, isStatic:True}");
    EXPECT_FALSE(config.availableAnimations[1]->isStatic);
    // The getter hands out a copy of the list, so adding to it leaves the configuration at two
    // entries.
    auto copy = config.GetAvailableAnimations();
    copy.push_back(nullptr);
    EXPECT_EQ(config.GetAvailableAnimations().size(), 2u);
    // Failed parsing returns null and also empties the list read earlier.
    EXPECT_EQ(config.CreateFromJsonText("not json"), nullptr);
    EXPECT_TRUE(config.availableAnimations.empty());
    config.IncreaseAnimationsVersion();
    EXPECT_EQ(config.GetAnimationsVersion(), 16);

    CatalogueAppConfigManager::SetAppConfig(nullptr);
    EXPECT_EQ(CatalogueAppConfigManager::GetCatalogYear(), "");
    EXPECT_EQ(log.Count("Catalogue app config manager not initialized with app_config data"), 1);

    AnimationDescriptor descriptor;
    descriptor.SetCommonAssetBundleInfo({.resId = "common", .abName = "common", .abHash = "h", .abCrc = 1});
    descriptor.AddUsedMesh("7");
    // Adding an id a second time changes nothing.
    descriptor.AddUsedMesh("7");
    EXPECT_EQ(descriptor.meshesUsed.size(), 1u);
    descriptor.SetMeshAssetBundleInfo("8", {});
    EXPECT_EQ(log.Count("Mesh with id 8 was not found in animDescriptor $"), 1);
    ASSERT_TRUE(descriptor.CreateFromJsonText(R"({"animAssetBundleInfo": {"resId": "1", "abName": "a1",
        "abCrc": 4294967295}, "meshesUsed": [{"resId": "x", "abName": 5}]})"));
    // 4294967295 is the largest unsigned 32-bit value; kept as a signed number it would turn into
    // -1 here or in the written text below.
    EXPECT_EQ(descriptor.animAssetBundleInfo->abCrc, 4294967295u);
    // The parsed list replaces the mesh "7" added above, and a number where a name belongs reads
    // as empty text.
    ASSERT_EQ(descriptor.meshesUsed.size(), 1u);
    EXPECT_EQ(descriptor.meshesUsed[0].abName, "");
    EXPECT_THAT(descriptor.ToJsonText(), testing::HasSubstr("4294967295"));
    descriptor.Reset();
    // The common bundle survives both the parse, whose text does not mention it, and the reset.
    EXPECT_EQ(descriptor.commonAssetBundleInfo->abHash, "h");
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
