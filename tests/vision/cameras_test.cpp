/*
 * Checks how cameras are opened from a line of text and how the desk camera, which draws catalogue
 * pages from a folder, behaves once open. A choice that cannot be met must give null and a
 * one-line reason. The desk camera is judged through a real page tracker, built from the same
 * drawings that are written to the folder, so the pages it shows are known by name.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "base/files.h"
#include "engine/render/image.h"
#include "support/process/temp_folder.h"
#include "vision/cameras/camera_factory.h"
#include "vision/cameras/desk_camera.h"
#include "vision/test_pages.h"
#include "vision/tracking/page_tracker.h"
#include "vision/tracking/target_builder.h"

namespace KIVO::Vision::Testing {
namespace {

using KIVO::Testing::TempFolder;

// Opening a webcam or a video file loads the video back ends, whose device probing leaks in system libraries that
// the leak checker would blame on the test: those two run where it does not.
#if defined(__has_feature) && __has_feature(address_sanitizer)
constexpr bool LOADS_VIDEO = false;
#else
constexpr bool LOADS_VIDEO = true;
#endif

TEST(Cameras, SayInOneLineWhyACameraCannotBeHad) {
    TempFolder empty;
    // A folder that does not exist, a name that is no camera, and a video without a path.
    std::vector<const char*> choices = {"folder:/nonexistent", "telescope", "video:"};
    if (LOADS_VIDEO) choices.insert(choices.end(), {"webcam:63", "video:/nonexistent/clip.mp4"});
    for (const char* choice : choices) {
        std::string error;
        EXPECT_EQ(OpenCamera(choice, {.pagesFolder = empty.Path()}, error), nullptr) << choice;
        EXPECT_FALSE(error.empty()) << choice;
        EXPECT_EQ(error.find('\n'), std::string::npos) << choice;
    }
    std::string error;
    // Here the folder exists, but it holds no pages to lay on the desk.
    EXPECT_EQ(OpenCamera("desk", {.pagesFolder = empty.Path()}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(Cameras, TheDeskCameraShowsTheOpenSpreadAndItsKeysTurnAndRemoveIt) {
    TempFolder folder;
    std::vector<PageSource> pages;
    for (int n = 0; n < 4; ++n) {
        pages.push_back({std::to_string(n), MakePage(n)});
        Image picture(PAGE_W, PAGE_H);
        // The matrix wraps the image's own memory, so the conversion writes straight into the
        // picture. Size and type must match the result exactly, or OpenCV would allocate a new
        // buffer and leave the picture unchanged.
        cv::Mat rgba(PAGE_H, PAGE_W, CV_8UC4, picture.Data());
        cv::cvtColor(pages.back().grey, rgba, cv::COLOR_GRAY2RGBA);
        WriteFileAtomically(folder.Path() / fmt::format("{}.png", n), picture.EncodePng());
    }
    BuildReport report;
    PageTracker tracker(std::make_shared<const TargetSet>(BuildTargetSet(pages, report)));
    std::string error;
    auto camera = OpenCamera("desk:" + folder.Path().string(), {}, error);
    ASSERT_NE(camera, nullptr) << error;
    auto& desk = dynamic_cast<DeskCamera&>(*camera);
    // Reads four frames and returns the pages seen in the last one, since the names are cleared
    // for each frame. The earlier frames give camera and tracker time to settle after a key.
    const auto seenPages = [&] {
        std::set<std::string> names;
        for (int frame = 0; frame < 4; ++frame) {
            cv::Mat grey;
            const cv::Mat picture = desk.Read();
            EXPECT_EQ(picture.size(), cv::Size(DeskCamera::WIDTH, DeskCamera::HEIGHT));
            cv::cvtColor(picture, grey, cv::COLOR_RGB2GRAY);
            names.clear();
            for (const auto& seen : tracker.Process(grey, desk.Focal()))
                names.insert(tracker.Targets().pages[seen.page].name);
        }
        return names;
    };
    EXPECT_EQ(seenPages(), (std::set<std::string>{"0", "1"}));
    EXPECT_TRUE(desk.HandleKey(Key::PageDown));
    EXPECT_EQ(seenPages(), (std::set<std::string>{"2", "3"}));
    // Four pages make two spreads, so at pages 2 and 3 the key changes nothing.
    desk.HandleKey(Key::Right);  // there is no further spread
    EXPECT_EQ(desk.OpenPages(), std::make_pair(2, 3));
    // The return value tells whether the key means anything to the desk camera.
    EXPECT_FALSE(desk.HandleKey(Key::Space));
    EXPECT_FALSE(desk.HandleKey(Key::End)) << "the Down arrow takes the catalogue away, as the keys table says";
    EXPECT_TRUE(desk.HandleKey(Key::Down));
    EXPECT_TRUE(seenPages().empty());
}

}  // namespace
}  // namespace KIVO::Vision::Testing
