/*
 * Checks how registered and favourite products are kept in the settings store, along with their
 * layout records and the counter of recent additions. Changes go in through the manager, and the
 * tests read the raw stored text to see what was written. RestartEngine then brings up a new
 * manager over the same store, which shows what survives. The reverse way is used too: text or
 * records are planted in the store, and the manager must cope with them.
 */
#include "app/data_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/settings_store.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::DataManager;

class DataManagerTest : public EngineTest {
protected:
    static std::string Stored() { return SettingsStore::Current().GetString(DataManager::DATA_KEY); }
    // A layout record is three numbers joined by colons under the prefix and the product. The last
    // number is the one that products are sorted by.
    static std::string Record(const std::string& product) {
        return SettingsStore::Current().GetString(DataManager::STORED_INDEX_PREFIX + product);
    }
    static void SetRecord(const std::string& product, const std::string& record) {
        SettingsStore::Current().SetString(DataManager::STORED_INDEX_PREFIX + product, record);
    }
    static std::vector<std::string> Ids(const std::vector<DataManager::SortHelp>& sorted) {
        std::vector<std::string> ids;
        for (const auto& entry : sorted) ids.push_back(entry.id);
        return ids;
    }
};

TEST_F(DataManagerTest, WritesBothListsCompactlyOnEveryChangeAndReadsThemBack) {
    DataManager& data = DataManager::Current();
    data.RegisterProduct("2001");
    // A repeated registration must not add a second entry, as the exact text below shows.
    data.RegisterProduct("2001");
    data.FavouriteProduct("1001", true);
    EXPECT_EQ(Stored(), R"({"registeredProducts":["2001"],"favouriteProducts":[{"productNumber":"1001","name":""}]})");

    // Liking again changes nothing but still writes the record.
    SettingsStore::Current().SetString(DataManager::DATA_KEY, "stale");
    data.FavouriteProduct("1001", true);
    EXPECT_EQ(data.GetFavouriteProducts(), std::vector<std::string>{"1001"});
    EXPECT_NE(Stored(), "stale");

    // The manager is replaced while the store stays, so it has to be fetched again; the earlier
    // reference is not used past this point.
    RestartEngine();
    DataManager& again = DataManager::Current();
    EXPECT_TRUE(again.IsRegisteredProduct("2001"));
    EXPECT_EQ(again.GetRegisteredItemsCount(), 1);
    EXPECT_TRUE(again.IsFavouriteProduct("1001"));
    again.FavouriteProduct("1001", false);
    EXPECT_EQ(Stored(), R"({"registeredProducts":["2001"],"favouriteProducts":[]})");
}

TEST_F(DataManagerTest, ReadsPlainNumbersAndTakesAMissingListAsEmpty) {
    // The first case keeps the first "1003" and drops its repeat, the bare number 7 and the empty
    // string. The third shows that list names match whatever their letter case and that an entry
    // may lack a name. In the last, values of the wrong type count as empty lists.
    const struct {
        const char* stored;
        std::vector<std::string> favourites, registered;
    } cases[] = {
        {R"({"favouriteProducts":["1003","1001","1003",7,""]})", {"1003", "1001"}, {}},
        {R"({"registeredProducts":["2002"]})", {}, {"2002"}},
        {R"({"RegisteredProducts":["2002"],"favouriteproducts":[{"productNumber":"1004"}]})", {"1004"}, {"2002"}},
        {R"({"registeredProducts":{},"favouriteProducts":"1001"})", {}, {}},
    };
    for (const auto& c : cases) {
        // Planted before the restart, so that the new manager finds this text in place of what the
        // former one held.
        SettingsStore::Current().SetString(DataManager::DATA_KEY, c.stored);
        RestartEngine();
        EXPECT_EQ(DataManager::Current().GetFavouriteProducts(), c.favourites) << c.stored;
        EXPECT_EQ(DataManager::Current().GetRegisteredProducts(), c.registered) << c.stored;
    }
}

// Last means the highest final number. Without A, C (2) outranks B (1) and takes over A's whole
// record, "0:3:0". B (1) is then last, ahead of C (0), although its middle number is the smaller
// one, so removing B moves nothing.
TEST_F(DataManagerTest, AnUnlikeHandsTheFreedCellToTheFavouriteThatLaysOutLast) {
    DataManager& data = DataManager::Current();
    for (const char* id : {"A", "B", "C"}) data.FavouriteProduct(id, true);
    SetRecord("A", "0:3:0");
    SetRecord("B", "0:2:1");
    SetRecord("C", "0:4:2");

    data.FavouriteProduct("A", false);
    EXPECT_EQ(Record("C"), "0:3:0");
    EXPECT_EQ(Record("B"), "0:2:1");
    EXPECT_FALSE(SettingsStore::Current().HasKey("storedIndex:A"));

    // The one that lays out last leaves its cell empty and moves nobody.
    data.FavouriteProduct("B", false);
    EXPECT_FALSE(SettingsStore::Current().HasKey("storedIndex:B"));
    EXPECT_EQ(Record("C"), "0:3:0");

    data.FavouriteProduct("C", false);
    EXPECT_FALSE(SettingsStore::Current().HasKey("storedIndex:C"));
    EXPECT_EQ(Stored(), R"({"registeredProducts":[],"favouriteProducts":[]})");
}

TEST_F(DataManagerTest, OrdersByTheRecordsAndPutsTheOthersAtTheirListPosition) {
    SetRecord("X", "0:1:5");
    SetRecord("Bad", "0:1:x");
    // X carries order 5 in its record, while Y has no record and takes its list position, 1, so Y
    // comes first. In the next list "Bad" stands at 2 and "Z" at 3, both still before 5.
    EXPECT_EQ(Ids(DataManager::GetSortedProductsByOrder({"X", "Y"})), (std::vector<std::string>{"Y", "X"}));
    EXPECT_EQ(Ids(DataManager::GetSortedProductsByOrder({"X", "", "Bad", "Z"})),
              (std::vector<std::string>{"Bad", "Z", "X"}))
        << "an empty number is left out but keeps its position; a damaged record counts as none";

    // Equal orders end as the list sort leaves them: 1, 1, 0 gives 0, then the second 1, then the first.
    SetRecord("P", "0:0:1");
    SetRecord("Q", "0:1:1");
    SetRecord("R", "0:2:0");
    // Comparing 0 with 1 swaps nothing, 0 with 2 exchanges P and R, and 1 with 2 finds equal
    // orders. That leaves R, Q, P, so a stable sort would fail here.
    EXPECT_EQ(Ids(DataManager::GetSortedProductsByOrder({"P", "Q", "R"})), (std::vector<std::string>{"R", "Q", "P"}));

    // Without a record the call returns false and leaves both fields untouched, so the values set
    // beforehand still hold.
    DataManager::SortHelp help{"none", 9};
    EXPECT_FALSE(help.SetFromID("Y"));
    EXPECT_EQ(help.id, "none");
    EXPECT_EQ(help.order, 9);
}

TEST_F(DataManagerTest, TheRecentlyAddedCounterIsStoredAndAnnouncedOnEachChange) {
    DataManager& data = DataManager::Current();
    Lifetime owner;
    std::vector<int> heard;
    data.OnRecentlyAddedProductCounterUpdated.Subscribe(owner, [&](int counter) { heard.push_back(counter); });
    data.IncreaseRecentlyAddedProductCounter();
    data.IncreaseRecentlyAddedProductCounter();
    EXPECT_EQ(SettingsStore::Current().GetInt(DataManager::KEY_RECENTLY_ADDED_PRODUCTS_COUNTER), 2);
    RestartEngine();
    EXPECT_EQ(DataManager::Current().GetRecentlyAddedProductsCounter(), 2);
    DataManager::Current().ResetRecentlyAddedProductCounter();
    // The key is spelled out, so renaming the constant's text would fail here. The default of -1
    // tells a stored 0 from a missing value.
    EXPECT_EQ(SettingsStore::Current().GetInt("QPD_RECENTLY_ADDED_PRODUCTS_COUNTER", -1), 0);
    // The reset is not heard, because it went to the manager made after the restart, to which
    // nobody subscribed.
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST_F(DataManagerTest, ClearEmptiesTheStoreAndRestartsTheScene) {
    DataManager& data = DataManager::Current();
    data.FavouriteProduct("1001", true);
    data.RegisterProduct("2001");
    int reloads = 0;
    // Replaced before Clear, so that the restart is merely counted and the manager can still be
    // questioned afterwards.
    data.reloadScene = [&] { ++reloads; };
    data.Clear();
    EXPECT_FALSE(SettingsStore::Current().HasKey(DataManager::DATA_KEY));
    EXPECT_EQ(data.GetFavouriteItemsCount(), 0);
    EXPECT_EQ(data.GetRegisteredItemsCount(), 0);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace KIVO::Testing
