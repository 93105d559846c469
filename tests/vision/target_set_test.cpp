/*
 * Checks that a target set survives being written and read back, and that a spoilt one is refused
 * with an exception. Writing to one .xml path also leaves a .dat file of the same stem, so the
 * second test loads that pair as bytes, spoils one half per case and writes both under a new stem
 * before reading.
 */
#include "vision/tracking/target_set.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/files.h"
#include "support/process/temp_folder.h"
#include "vision/test_pages.h"

namespace KIVO::Vision::Testing {
namespace {

using KIVO::Testing::TempFolder;

TEST(TargetSet, ReadsBackWhatItWrote) {
    TempFolder folder;
    const auto& set = *TestTargets();
    WriteTargetSet(set, folder.Path() / "catalogue.xml");
    const TargetSet read = ReadTargetSet(folder.Path() / "catalogue.xml");
    ASSERT_EQ(read.pages.size(), set.pages.size());
    EXPECT_EQ(read.pages[3].name, "3");
    EXPECT_FLOAT_EQ(read.pages[3].width, 21);
    // 21 * 594 / 420 is 29.7, so the height follows from the page's aspect ratio; 0.1 leaves room
    // for rounding.
    EXPECT_NEAR(read.pages[3].height, 21.0 * PAGE_H / PAGE_W, 0.1);
    EXPECT_EQ(cv::norm(read.pages[3].reference, set.pages[3].reference, cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(read.descriptors, set.descriptors, cv::NORM_INF), 0);
    EXPECT_TRUE(std::ranges::equal(read.index.Entries(), set.index.Entries()));
    EXPECT_NE(ReadFile(folder.Path() / "catalogue.xml").find(R"(name="3")"), std::string::npos);
}

TEST(TargetSet, RefusesAMissingCutOrDamagedDataSet) {
    TempFolder folder;
    WriteTargetSet(*TestTargets(), folder.Path() / "good.xml");
    const std::string xml = ReadFile(folder.Path() / "good.xml"), data = ReadFile(folder.Path() / "good.dat");
    // Works on a copy, so `data` stays whole for the later cases. Toggling a single bit keeps the
    // length, which leaves only the content to give the damage away.
    const auto flipped = [&](size_t at) {
        std::string bytes = data;
        bytes[at] ^= 0x20;
        return bytes;
    };
    const struct {
        const char* what;
        std::string xml, data;
    } cases[] = {
        {"no data", xml, ""},
        {"header only", xml, data.substr(0, 24)},
        {"cut short", xml, data.substr(0, data.size() / 2)},
        {"a byte changed", xml, flipped(data.size() / 3)},
        {"another version", xml, flipped(8)},
        {"a list of other pages", "<TargetSet><ImageTarget name=\"77\"/></TargetSet>", data},
        {"a list that is no XML", "<<<", data},
    };
    for (const auto& c : cases) {
        WriteFileAtomically(folder.Path() / "bad.xml", c.xml);
        WriteFileAtomically(folder.Path() / "bad.dat", c.data);
        EXPECT_THROW(ReadTargetSet(folder.Path() / "bad.xml"), std::runtime_error) << c.what;
    }
    EXPECT_THROW(ReadTargetSet(folder.Path() / "missing.xml"), std::runtime_error);
}

}  // namespace
}  // namespace KIVO::Vision::Testing
