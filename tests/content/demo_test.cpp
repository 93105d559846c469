/*
 * Checks the generated demo from both ends: the tracker must recognise each catalogue page in a
 * simulated photograph, and the packed tree must hold valid models. One temporary folder receives
 * the source, from which the trackers read target sets and pictures directly. The packer then
 * turns that same folder into a site, whose models are extracted to a third folder and validated.
 */
#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "base/files.h"
#include "base/json.h"
#include "content/demo/demo_source.h"
#include "content/gltf_validator.h"
#include "content/pack/packer.h"
#include "support/process/temp_folder.h"
#include "vision/picture.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Testing {
namespace {

/// The page as a camera held above it sees it: smaller, a little tilted and turned, on a grey table.
cv::Mat Photograph(const cv::Mat& page) {
    const cv::Size frame(640, 480);
    // The page is fitted by height, 420 of the 480 rows, and its width follows its own
    // proportions: a page of 700 by 1000 pixels becomes 294 wide.
    const float h = 420, w = h * float(page.cols) / float(page.rows);
    const cv::Point2f from[] = {
        {0, 0}, {float(page.cols), 0}, {float(page.cols), float(page.rows)}, {0, float(page.rows)}};
    // Corners pair with those above by position: top left, top right, bottom right, bottom left.
    // For the 294 wide page they land at x 191, 461, 477 and 161, so the bottom edge spans 316 and
    // the top one 270.
    const cv::Point2f to[] = {
        {320 - w / 2 + 18, 30}, {320 + w / 2 - 6, 24}, {320 + w / 2 + 10, 30 + h}, {320 - w / 2 - 12, 28 + h}};
    cv::Mat photo;
    cv::warpPerspective(page, photo, cv::getPerspectiveTransform(from, to), frame, cv::INTER_AREA, cv::BORDER_CONSTANT,
                        110);
    return photo;
}

TEST(DemoTest, TheTrackerTellsEveryDemoPageFromEveryOtherAndThePackerTakesTheDemo) {
    TempFolder source, site;
    Content::WriteDemoSource(source.Path(), {}, [](std::string_view) {});
    const Json list = Json::Parse(ReadFile(source / "catalogue.json"));
    EXPECT_GE(list["products"].Items().size(), 12u);
    EXPECT_GE(list["themes"].Items().size(), 4u);

    int spreads = 0;
    for (const Json& catalogue : list["catalogues"].Items()) {
        const std::string name = "2027_1hy_" + catalogue["locale"].AsString();
        Vision::PageTracker tracker(
            std::make_shared<Vision::TargetSet>(Vision::ReadTargetSet(source / "targets" / (name + ".xml"))));
        const auto pages = catalogue["pages"].Items();
        spreads += int(pages.size()) / 2;
        ASSERT_EQ(tracker.Targets().pages.size(), pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            const auto sightings = tracker.Process(
                Photograph(Vision::ReadGreyPicture(source / pages[i]["picture"].AsString())), 560, true);
            // A second sighting would mean that the tracker also took the photograph for another
            // page of this catalogue.
            ASSERT_EQ(sightings.size(), 1u) << name << " page " << i + 1;
            EXPECT_EQ(sightings[0].page, int(i)) << name << " page " << i + 1;
        }
    }
    EXPECT_GE(spreads, 8);

    Content::Pack(source.Path(), site.Path(), [](std::string_view) {});
    EXPECT_TRUE(std::filesystem::exists(site / "assetbundles/catalogs/2027/version1/android/2027_1hy_de-de.json"));
    // Every model that the packer wrote is clean under the reference glTF validator.
    TempFolder models;
    ExtractGlbs(site.Path(), models.Path());
    const auto reports = Validate(models.Path());
    EXPECT_GE(reports.size(), 24u);  // a template and at least one mesh for each product
    for (const auto& [file, report] : reports) {
        EXPECT_EQ(report.errors + report.warnings, 0) << file << ": " << testing::PrintToString(report.messages);
    }
}

}  // namespace
}  // namespace KIVO::Testing
