/*
 * Checks the app's stored favourites, its screen history and its packaged locale tables, each
 * through the object the app itself uses. Favourites go through the settings store and must
 * survive an engine restart. The history is followed by going forward through states and back
 * until nothing is left, and the tables are checked against each other.
 */
#include <gtest/gtest.h>

#include "app/data_manager.h"
#include "app/locale_tables.h"
#include "app/state_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using AppRecords = EngineTest;

TEST_F(AppRecords, FavouritesKeepTheirOrderAndADamagedEntryLosesOnlyItself) {
    SettingsStore::Current().SetString(
        App::DataManager::DATA_KEY,
        R"({"favouriteProducts": [{"productNumber": "1003", "name": "Crane"}, {"name": "no number"},
            {"productNumber": 1004}, {"productNumber": "1001"}, {"productNumber": "1003"}]})");
    App::DataManager& data = App::DataManager::Current();
    ASSERT_EQ(data.Favourites().size(), 2u);
    EXPECT_EQ(data.Favourites()[0].name, "Crane");
    EXPECT_EQ(data.Favourites()[1].productNumber, "1001");
    EXPECT_EQ(data.Favourites()[1].name, "");

    data.AddFavourite({"1002", "<b>Boat</b>"});
    data.RemoveFavourite("1003");
    RestartEngine();
    // Fetched anew after the restart, so the list comes from the store. 1003, 1001 plus 1002 minus
    // 1003 leaves 1001, 1002, and the markup in the name is kept as written.
    const auto& kept = App::DataManager::Current().Favourites();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].productNumber, "1001");
    EXPECT_EQ(kept[1].name, "<b>Boat</b>");
}

TEST_F(AppRecords, ADamagedStoreStartsWithoutFavourites) {
    // Text that cannot be parsed at all costs the whole list, unlike a single bad entry.
    SettingsStore::Current().SetString(App::DataManager::DATA_KEY, "{not json");
    EXPECT_TRUE(App::DataManager::Current().Favourites().empty());
    log.Clear();
}

TEST_F(AppRecords, TheBackStackReturnsThroughTheScreensAndEndsAtItsBottom) {
    auto& states = SceneObject::Create("States").AddComponent<App::StateManager>();
    using State = App::StateManager::State;
    // `CATALOG_CHANGE` gets no screen on purpose, for the last check below. Each screen is named
    // after its state's number, by which `FindObject` looks it up.
    for (State state : {State::SCAN_CATALOG, State::THEMES, State::PRODUCT, State::FAVOURITES}) {
        states.SetScreen(state, SceneObject::Create("Screen" + std::to_string(static_cast<int>(state))));
    }
    states.ForceGoToState(State::SCAN_CATALOG);
    states.GoToThemes();
    states.GoToProduct();
    states.GoToProduct();
    states.GoToProduct();  // the second time finds it on the stack already
    EXPECT_TRUE(states.StateComingFromIs(State::PRODUCT));
    // The stack holds scan, themes, product. The first step back goes from product to product, the
    // second to themes, the third to scan, and the fourth finds the stack empty.
    ASSERT_TRUE(states.Back());
    ASSERT_TRUE(states.Back());
    EXPECT_EQ(states.Current(), State::THEMES);
    ASSERT_TRUE(states.Back());
    EXPECT_EQ(states.Current(), State::SCAN_CATALOG);
    EXPECT_FALSE(states.Back());

    // A back step says where it came from, and leaves the returning screen where it stands among its siblings.
    states.GoToProduct();
    states.GoToFavourites();
    EXPECT_TRUE(states.StateComingFromIs(State::PRODUCT));
    ASSERT_TRUE(states.Back());
    EXPECT_TRUE(states.StateComingFromIs("Base Layer.Favourites"));
    EXPECT_TRUE(states.StateChangedViaBackButton());
    // Going back took product off the stack and did not push favourites, so only the scan screen
    // is left.
    EXPECT_EQ(states.GetPreviousStackSize(), 1);
    EXPECT_TRUE(states.LastStateInTheStackIs("Base Layer.ScanCatalog"));

    // A state without a screen moves the machine but leaves the screen shown.
    states.GoToCatalogChange();
    EXPECT_EQ(states.Current(), State::CATALOG_CHANGE);
    EXPECT_TRUE(FindObject("Screen4"));
}

TEST_F(AppRecords, ThePackagedTablesMapLocalesAndKnowWhichReadFromRightToLeft) {
    const auto& mapping = App::LocaleMappingConfiguration::Packaged();
    ASSERT_TRUE(mapping.GetEntry("de_AT"));
    EXPECT_EQ(mapping.GetEntry("de_AT")->mappedJSON, "de-de");
    EXPECT_FALSE(mapping.GetEntry("de_at")) << "locales match exactly";
    const auto& countries = App::CountriesMapper::Packaged();
    // Each locale that the mapping knows must also have a country entry.
    for (const auto& entry : mapping.entries)
        EXPECT_TRUE(countries.GetEntry(entry.originalLocale)) << entry.originalLocale;
    const struct {
        const char* locale;
        bool rtl;
    } cases[] = {{"ar_SA", true}, {"he_IL", true}, {"en_US", false}, {"a", false}};
    for (const auto& c : cases)
        EXPECT_EQ((App::CountriesMapper::CountryEntry{c.locale, "", ""}.IsRtl()), c.rtl) << c.locale;
}

}  // namespace
}  // namespace KIVO::Testing
