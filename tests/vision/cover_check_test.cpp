#include "vision/tracking/cover_check.h"

#include <string>

#include <gtest/gtest.h>

namespace KIVO::Vision::Testing {
namespace {

/// Cells of a grid drawn as text, one row a line: 'O' an own cell alike, 'x' an own cell that differs, '+' and '-'
/// the same for shared cells, '.' a cell not compared.
std::vector<CellLook> LooksOf(const std::vector<std::string>& rows) {
    std::vector<CellLook> looks;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c != '.') looks.push_back({x, y, c == 'O' || c == 'x', c == 'O' || c == '+'});
        }
    }
    return looks;
}

TEST(CoverCheck, JudgesAPageByWhatShowsAroundOneOrTwoPatches) {
    const struct {
        const char* what;
        std::vector<std::string> grid;
        bool clear;
    } cases[] = {
        {"a hand over the top left, two patches",
         {"--xx++++", "-xxxOO++", "xxxxOO++", "+OOOOOO+", "+OOOOOO+", "+OO+OOx+", "+OO++xx-", "++++++++"},
         true},
        {"touching at a corner is one patch",
         {"xx++++++", "xx++++++", "++x+OO++", "+OOxOO++", "+OOOxxO+", "+OOOOOO+", "+OO++OO+", "++++++-+"},
         true},
        {"differing cells spread over the page",
         {"+x++x+++", "+OOxOO++", "x+OOOxO+", "+OxOOOO+", "+OOOxOO+", "+xOOOOx+", "+OO+xOO+", "+x++++x+"},
         false},
        {"three things on the page",
         {"xxx+xxx+", "xxx+xxx+", "+OOOOOO+", "+OOOOOO+", "++++++++", "xxx+OOO+", "xxx+OOO+", "xxx+++++"},
         false},
        {"one patch over half the page",
         {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxx---", "+OOOOOO+", "+OOOOOO+", "+OOOOOO+", "++++++++"},
         false},
        {"too few own cells around the patch",
         {"xxxx++++", "xxxx++++", "xxxx++++", "++++++++", "+++OO+++", "++++++++", "++++O+++", "++++++++"},
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClearAroundCover(LooksOf(c.grid), {8, 8}, 8), c.clear) << c.what;
    }
}

TEST(CoverCheck, CountsTheCellsOutsideThePatches) {
    const auto looks = LooksOf({"xx.+", "x.O+", "..O-", "+O.x"});
    const LookAroundCover none = JudgeAroundCover(looks, {4, 4}, 0);
    EXPECT_EQ(none.covered, 0);
    EXPECT_EQ(none.cells, 7);
    EXPECT_EQ(none.allCells, 11);
    // The three cells at the top left are one patch, 'x' at the bottom right and '-' above it another.
    const LookAroundCover one = JudgeAroundCover(looks, {4, 4}, 1);
    EXPECT_EQ(one.covered, 3);
    EXPECT_EQ(one.cells, 4);
    EXPECT_FLOAT_EQ(one.score, 0.75f);
    const LookAroundCover two = JudgeAroundCover(looks, {4, 4}, 2);
    EXPECT_EQ(two.covered, 5);
    EXPECT_FLOAT_EQ(two.score, 1.0f);
    EXPECT_FLOAT_EQ(two.overall, 1.0f);
}

}  // namespace
}  // namespace KIVO::Vision::Testing
