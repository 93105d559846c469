/*
 * Checks the older, packaged way to the catalogue's data: an entry table kept as JSON, the page
 * maps built from it, and a loader that copies templates out of the resources. The page tests
 * write a real table into the data folder and read it back by its resource name. The loader tests
 * register templates directly, and each load replaces the animation that the loader holds, even
 * when it finds nothing.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "catalog_data/legacy/animation_loader.h"
#include "catalog_data/legacy/animations_by_catalog_page.h"
#include "catalog_data/legacy/catalog_data.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog;

struct LegacyTest : EngineTest {
    /// A packaged entry table of these page pairs, one product each, numbered from 1.
    void Package(const std::vector<std::string>& pages) {
        CatalogData table;
        for (size_t i = 0; i < pages.size(); ++i) {
            auto entry = std::make_shared<CatalogData::CatalogEntry>();
            entry->_page_no = pages[i];
            entry->_product_no = int32_t(i + 1);
            table.AddEntry(entry);
        }
        std::filesystem::create_directories(dataFolder / "legacy");
        WriteFileAtomically(dataFolder / "legacy" / "pages.json", table.ToJson());
        // With the data folder in the resource folders, "legacy/pages" leads to the pages.json
        // just written. A second call in the same test overwrites that file.
        Resources().folders.insert(Resources().folders.begin(), dataFolder.Path());
    }
};

TEST_F(LegacyTest, TheEntryTableRoundTripsAndRemovesOneEntry) {
    const auto table = CatalogData::FromJson(
        R"({"entries": [{"_page_no": "10-11", "_product_no": 60401, "_price_npp": 39.99, "_3d_animation": "yes"},
                        {"_page_no": "12-13", "_product_no": 60402}]})");
    auto entries = table->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->_product_no, 60401);
    EXPECT_FLOAT_EQ(entries[0]->_price_npp, 39.99f);
    EXPECT_EQ(entries[0]->_3d_animation, "yes");
    const auto again = CatalogData::FromJson(table->ToJson());
    EXPECT_EQ(again->GetEntries().at(1)->_page_no, "12-13");
    // `entries` is a copy of the list, so it still holds both entries after the table has dropped
    // the first.
    table->RemoveEntry(entries[0]);
    table->RemoveEntry(std::make_shared<CatalogData::CatalogEntry>());  // not in the table
    ASSERT_EQ(table->GetEntries().size(), 1u);
    EXPECT_EQ(table->GetEntries()[0]->_product_no, 60402);
    table->Clear();
    EXPECT_TRUE(table->GetEntries().empty());
}

TEST_F(LegacyTest, PagesGatherTheirProductsAndAPagePairedTwiceIsRefused) {
    Package({"10-11", "10-11", "12-13"});
    const AnimationsByCatalogPage pages("legacy/pages");
    // Products 1 and 2 share the pair "10-11" and gather under its left page, "10"; product 3
    // stands alone under "12".
    EXPECT_EQ(pages.pageToAnims.at("10"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(pages.pageToAnims.at("12"), (std::vector<int32_t>{3}));
    EXPECT_EQ(pages.leftPageToRightPairMap, (std::map<std::string, std::string>{{"10", "11"}, {"12", "13"}}));
    EXPECT_EQ(pages.rightPageToLeftPairMap, (std::map<std::string, std::string>{{"11", "10"}, {"13", "12"}}));

    Package({"10-11", "10-13"});
    // The default constructor reads nothing, so the object survives the exception and its contents
    // can be looked at afterwards.
    AnimationsByCatalogPage refused;
    EXPECT_THAT([&] { refused.PopulateEntriesFromJson("legacy/pages"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("Check pages in json")));
    // The refusal doesn't roll back. Product 2 was filed under page 10 before its pair was
    // checked, so it stays, while the map keeps the one pair 10 to 11 and never takes 13.
    EXPECT_EQ(refused.pageToAnims.at("10"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(refused.leftPageToRightPairMap.size(), 1u);

    // A table that can't be found leaves the maps empty and doesn't throw.
    AnimationsByCatalogPage missing("legacy/no_such_table");
    EXPECT_TRUE(missing.pageToAnims.empty());
    log.Clear();
}

TEST_F(LegacyTest, TheLoaderCopiesPackagedTemplatesInactiveAndNamedByTheirId) {
    // The loader finds a template by location and id, here "Animations/1001" with the default
    // location.
    Resources().Register<Template>("Animations/1001", std::make_shared<Template>("1001", [](SceneObject& root) {
                                       SceneObject::Create("Brick", &root.GetTransform());
                                   }));
    Resources().Register<Template>("Elsewhere/1002", std::make_shared<Template>("1002", [](SceneObject&) {}));
    AnimationLoader& loader = AnimationLoader::Instance();
    EXPECT_EQ(&AnimationLoader::Instance(), &loader);
    // Asking for the instance also creates the scene object that carries it.
    ASSERT_NE(FindObject("AnimationSystem"), nullptr);

    SceneObject* copy = loader.Load("1001");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "1001");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(loader.GetLoadedAnimation(), copy);
    EXPECT_EQ(loader.Load("1002"), nullptr);  // not at the default location
    // A failed load lets go of the earlier copy, so a caller can't mistake 1001 for the result.
    EXPECT_EQ(loader.GetLoadedAnimation(), nullptr);
    EXPECT_NE(loader.Load("1002", "Elsewhere"), nullptr);

    // From here a load that names no location looks under "Elsewhere": 1002 is now found without
    // help, and 1001, loaded before, is missing.
    AnimationLoader::SetDefaultResourcesLocation("Elsewhere");
    const RoutineHandle load = loader.StartRoutine(loader.LoadCo("1002"));
    ASSERT_TRUE(StepUntil([&] { return !load.IsRunning(); }));
    ASSERT_NE(loader.GetLoadedAnimation(), nullptr);
    EXPECT_EQ(loader.GetLoadedAnimation()->Name(), "1002");
    const RoutineHandle missing = loader.StartRoutine(loader.LoadCo("1001"));
    ASSERT_TRUE(StepUntil([&] { return !missing.IsRunning(); }));
    EXPECT_EQ(loader.GetLoadedAnimation(), nullptr);
}

}  // namespace
}  // namespace KIVO::Testing
