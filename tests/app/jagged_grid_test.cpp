/*
 * Checks how favourites are given cells in a grid with staggered columns, and how those cells are
 * remembered. The grid hands out free cells from the centre outwards and writes each one to the
 * settings store under the product number, as row, column and order. A later showing reads these
 * records back, so the size is set first, then recorded cells are reserved, then elements are
 * added. The tests share the store between grids on purpose and empty it where old records would
 * disturb.
 */
#include "app/screens/favourites/jagged_grid.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/favourites/list_sort.h"
#include "engine/settings/settings_store.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::GridPosition;
using App::JaggedGrid;

// One row whose even columns hang lower by 420 * 1.1 = 462. The column distance is 420 times the
// side-to-altitude ratio, about 363.73.
JaggedGrid PhoneGrid() {
    JaggedGrid grid;
    grid.rows = 1;
    grid.cellSize = 420;
    grid.centerColumn = 3;
    grid.centerRow = 0;
    grid.SetOffsets(JaggedGrid::SIDE_TO_ALTITUDE, 420 * 1.1f);
    grid.shiftEvenColumns = true;
    return grid;
}

// Three rows with the default offsets: the odd columns hang lower by half a cell, 150 for a cell
// size of 300.
JaggedGrid TabletGrid(int cellSize) {
    JaggedGrid grid;
    grid.rows = 3;
    grid.cellSize = cellSize;
    grid.centerColumn = 3;
    grid.centerRow = 1;
    grid.SetDefaultOffsets();
    return grid;
}

// Adds p0, p1 and so on with rising order. Each call also leaves a record per product in the
// store, which a later grid would pick up.
std::vector<int> HandedOutCells(JaggedGrid& grid, int count) {
    std::vector<int> cells;
    for (int k = 0; k < count; ++k)
        cells.push_back(grid.AddElement("p" + std::to_string(k), k).positionData.gridPosition.index);
    return cells;
}

using JaggedGridTest = EngineTest;

TEST_F(JaggedGridTest, NewCellsGoOutFromTheCentreInTheOrderOfTheListSort) {
    // Cells 2 and 4 lie evenly on both sides of the centre, and so do 1 and 5. Which of them goes
    // first is up to a sort that does not keep equal entries in order, so the result is checked
    // for every size in the range and not for one.
    for (int n = 21; n <= 119; ++n) {
        // Without this, p0 and the others would return to the cells recorded in the previous
        // round.
        SettingsStore::Current().DeleteAll();
        JaggedGrid grid = PhoneGrid();
        grid.SetNumberOfElements(n);
        std::vector<int> expected = {3, 2, 4, 1, 5, 0};
        for (int k = 6; k < n; ++k) expected.push_back(k);
        EXPECT_EQ(HandedOutCells(grid, n), expected) << n << " cells";
    }
    SettingsStore::Current().DeleteAll();
    JaggedGrid tablet = TabletGrid(300);
    tablet.SetNumberOfElements(21);
    EXPECT_EQ(tablet.columns, 7);
    // Indices run row by row: the centre, row 1 and column 3 of 7, is 1 * 7 + 3 = 10. Next come 17
    // and 3, the cells below and above it.
    EXPECT_EQ(HandedOutCells(tablet, 21),
              (std::vector<int>{10, 17, 3, 11, 9, 12, 8, 4, 2, 18, 16, 7, 15, 5, 19, 13, 1, 0, 6, 14, 20}));
}

TEST_F(JaggedGridTest, CellPositionsDropTheShiftedColumns) {
    struct Case {
        const char* device;
        int i, j;
        float x, y;
    };
    // Positions are cell centres with y pointing down as negative. Phone column 4 is even: x = 210
    // + 4 * 363.73 = 1664.92 and y = -(210 + 462) = -672. Tablet row 2, column 3 is odd: y = -(150
    // + 2 * 300 + 150) = -900.
    const Case cases[] = {
        {"phone", 0, 0, 210.0f, -672.0f},   {"phone", 0, 1, 573.73f, -210.0f},  {"phone", 0, 3, 1301.19f, -210.0f},
        {"phone", 0, 4, 1664.92f, -672.0f}, {"tablet", 1, 1, 409.81f, -600.0f}, {"tablet", 0, 0, 150.0f, -150.0f},
        {"tablet", 2, 3, 929.42f, -900.0f},
    };
    for (const Case& c : cases) {
        const JaggedGrid grid = std::string(c.device) == "phone" ? PhoneGrid() : TabletGrid(300);
        const App::PositionData at = grid.PositionOf(GridPosition::GetGridPosition(7, c.i, c.j));
        EXPECT_NEAR(at.targetPosition.x, c.x, 0.01f) << c.device << " " << c.i << "," << c.j;
        EXPECT_NEAR(at.targetPosition.y, c.y, 0.01f) << c.device << " " << c.i << "," << c.j;
    }
    EXPECT_FLOAT_EQ(TabletGrid(300).offsetY, 150.0f);
    EXPECT_FLOAT_EQ(PhoneGrid().offsetY, 462.0f);
}

TEST_F(JaggedGridTest, RecordedCellsAreKeptAndReservedBeforeNewOnesAreHandedOut) {
    SettingsStore::Current().SetString("storedIndex:B", "0:3:4");  // the centre, which a new favourite would take
    SettingsStore::Current().SetString("storedIndex:C", "0:9:1");
    JaggedGrid grid = PhoneGrid();
    grid.SetNumberOfElements(21);
    // A is added first and has no record, so without the reservation it would take cell 3, which
    // belongs to B. It gets 2, the next cell outwards.
    grid.ReserveRecordedCells({"A", "B", "C"});
    EXPECT_EQ(grid.AddElement("A", 0).positionData.gridPosition.index, 2);
    EXPECT_EQ(grid.AddElement("B", 1).positionData.gridPosition.index, 3);
    EXPECT_EQ(grid.AddElement("C", 2).positionData.gridPosition.index, 9);
    EXPECT_EQ(SettingsStore::Current().GetString("storedIndex:A"), "0:2:0");
    EXPECT_EQ(SettingsStore::Current().GetString("storedIndex:B"), "0:3:4") << "a kept cell is not rewritten";

    // Another showing in another list order: every favourite is back in its own cell.
    grid.RemoveElements();
    grid.SetNumberOfElements(21);
    grid.ReserveRecordedCells({"C", "B", "A", "D"});
    EXPECT_EQ(grid.AddElement("C", 0).positionData.gridPosition.index, 9);
    // D is new and comes before A and B in the list, yet 3, 2 and 9 are held for their owners,
    // which leaves 4 as the nearest free cell.
    EXPECT_EQ(grid.AddElement("D", 1).positionData.gridPosition.index, 4);
    EXPECT_EQ(grid.AddElement("A", 2).positionData.gridPosition.index, 2);
    EXPECT_EQ(grid.AddElement("B", 3).positionData.gridPosition.index, 3);
}

TEST_F(JaggedGridTest, ADamagedOrDoubledRecordCountsAsAbsent) {
    // Negative row, negative column, column far too large, row far too large, a part that is no
    // number, and too few parts.
    const char* damaged[] = {"-1:2:0", "0:-5:0", "0:2000000000:0", "2000000:1:0", "x:1:0", "3"};
    for (const char* record : damaged) {
        SettingsStore::Current().DeleteAll();
        SettingsStore::Current().SetString("storedIndex:A", record);
        JaggedGrid grid = PhoneGrid();
        grid.SetNumberOfElements(21);
        grid.ReserveRecordedCells({"A"});
        EXPECT_EQ(grid.AddElement("A", 0).positionData.gridPosition.index, 3) << record;
        // A huge index must not enlarge the list of cells; it keeps its 21 places.
        EXPECT_EQ(grid.GetElements().size(), 21u) << record;
        EXPECT_EQ(SettingsStore::Current().GetString("storedIndex:A"), "0:3:0") << record;
    }
    // Slightly beyond the cells is still a place: the record is used as it stands.
    SettingsStore::Current().SetString("storedIndex:F", "0:30:0");
    SettingsStore::Current().SetString("storedIndex:G", "0:30:1");
    JaggedGrid grid = PhoneGrid();
    grid.SetNumberOfElements(21);
    // Cell 30 lies outside the 21 cells and is used nonetheless. AddElement reads the record
    // itself here, as nothing was reserved; G then finds the cell occupied and is treated like a
    // new favourite.
    EXPECT_EQ(grid.AddElement("F", 0).positionData.gridPosition.index, 30);
    EXPECT_EQ(grid.AddElement("G", 1).positionData.gridPosition.index, 3) << "two bubbles never share a cell";
}

TEST_F(JaggedGridTest, RemovingMovesTheHighestOrderIntoTheFreedCellAndSwapsFollowTheRecords) {
    JaggedGrid grid = PhoneGrid();
    grid.SetNumberOfElements(21);
    HandedOutCells(grid, 4);  // p0..p3 in cells 3, 2, 4, 1

    EXPECT_FALSE(grid.RemoveElement("p3").has_value()) << "the tail leaves and nothing moves";
    EXPECT_FALSE(SettingsStore::Current().HasKey("storedIndex:p3"));

    const auto moved = grid.RemoveElement("p0");
    ASSERT_TRUE(moved.has_value());
    // Of p1 and p2, p2 has the highest order. It leaves cell 4 for the freed cell 3 and takes over
    // order 0 with it, so the orders stay without a gap.
    EXPECT_EQ(moved->productNumber, "p2");
    EXPECT_EQ(moved->positionData.gridPosition.index, 3);
    EXPECT_EQ(moved->order, 0);
    EXPECT_EQ(SettingsStore::Current().GetString("storedIndex:p2"), "0:3:0");
    EXPECT_FALSE(SettingsStore::Current().HasKey("storedIndex:p0"));
    EXPECT_FALSE(grid.GetElements()[4].has_value());

    // Cell and order are both exchanged: p1 goes from 2 with order 1 to 3 with order 0, and p2 the
    // other way round. The records follow at once.
    grid.Swap("p1", "p2");
    EXPECT_EQ(SettingsStore::Current().GetString("storedIndex:p1"), "0:3:0");
    EXPECT_EQ(SettingsStore::Current().GetString("storedIndex:p2"), "0:2:1");
    EXPECT_EQ(grid.Find("p2")->positionData.gridPosition.index, 2);
    EXPECT_FALSE(grid.RemoveElement("unknown").has_value());
}

TEST(ListSort, EqualKeysEndWhereTheProcedureLeavesThem) {
    struct Entry {
        int key;
        char name;
    };
    std::vector<Entry> entries = {{1, 'a'}, {1, 'b'}, {0, 'c'}};
    App::SortList(entries, [](const Entry& x, const Entry& y) { return x.key - y.key; });
    // A stable sort would give "cab". The grid's order of cells rests on this treatment of equal
    // keys, so replacing the sort by a stable one would move favourites.
    EXPECT_EQ(std::string() + entries[0].name + entries[1].name + entries[2].name, "cba");

    std::vector<int> many;
    // 300 values with at most 61 different keys, so the longer run is full of ties too.
    for (int k = 0; k < 300; ++k) many.push_back((k * 7919) % 61);
    App::SortList(many, [](int x, int y) { return x - y; });
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

}  // namespace
}  // namespace KIVO::Testing
