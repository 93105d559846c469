/*
 * Draws the synthetic pictures that the vision tests work on and computes where a page must appear
 * in them. HomographyOf is the one source of geometry: Draw warps a page through it and CornersOf
 * projects the page's outline through it, so picture and expected corners agree. Fixed seeds make
 * the pictures repeatable, and TestTargets builds its data set from the same MakePage pages that
 * tests draw into frames.
 */
#include "vision/test_pages.h"

#include <map>

#include <fmt/format.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/tracking/page_features.h"
#include "vision/tracking/target_builder.h"

namespace KIVO::Vision::Testing {

cv::Mat MakePage(int number, int edition) {
    KeepOpenCvOnCallingThread();
    cv::Mat page(PAGE_H, PAGE_W, CV_8U, cv::Scalar(235));
    // Number and edition alone decide the seed, so page 4 drawn into a frame matches page 4 in the
    // data set. An extra draw in the loop would change every shape after it.
    cv::RNG random(static_cast<uint64_t>(number) * 131 + static_cast<uint64_t>(edition) * 7919);
    for (int i = 0; i < 60; ++i) {
        // Shapes may reach into the header, which is painted later and covers them: a circle at y
        // = 70 with radius 29 touches row 41.
        const cv::Point at(random.uniform(10, PAGE_W - 10), random.uniform(70, PAGE_H - 60));
        const int grey = random.uniform(0, 200);
        if (i % 3 == 0) {
            cv::circle(page, at, random.uniform(4, 30), grey, cv::FILLED, cv::LINE_AA);
        } else if (i % 3 == 1) {
            cv::rectangle(page, {at.x, at.y, random.uniform(5, 60), random.uniform(5, 40)}, grey, cv::FILLED);
        } else {
            cv::putText(page, fmt::format("{}", random.uniform(100, 999)), at, cv::FONT_HERSHEY_SIMPLEX, 0.6, grey, 1,
                        cv::LINE_AA);
        }
    }
    // The furniture of every page: header, footer and two price boxes.
    cv::rectangle(page, {0, 0, PAGE_W, 55}, 60, cv::FILLED);
    cv::putText(page, "KIVO CATALOGUE", {20, 38}, cv::FONT_HERSHEY_DUPLEX, 1.0, 250, 2, cv::LINE_AA);
    cv::rectangle(page, {0, PAGE_H - 30, PAGE_W, 30}, 40, cv::FILLED);
    cv::putText(page, "build your world", {20, PAGE_H - 10}, cv::FONT_HERSHEY_SIMPLEX, 0.5, 230, 1, cv::LINE_AA);
    for (const cv::Point slot : {cv::Point(280, 250), cv::Point(30, 480)}) {
        cv::rectangle(page, {slot.x, slot.y, 110, 40}, 210, cv::FILLED);
        cv::rectangle(page, {slot.x, slot.y, 110, 40}, 20, 2);
    }
    return page;
}

cv::Mat MakeTable(int seed) {
    KeepOpenCvOnCallingThread();
    cv::Mat table(FRAME_H, FRAME_W, CV_8U, cv::Scalar(110));
    cv::RNG random(seed);
    for (int i = 0; i < 80; ++i) {
        const cv::Point at(random.uniform(0, FRAME_W), random.uniform(0, FRAME_H));
        cv::circle(table, at, random.uniform(3, 40), random.uniform(0, 255), cv::FILLED, cv::LINE_AA);
    }
    cv::GaussianBlur(table, table, {0, 0}, 1.0);
    return table;
}

cv::Matx33d HomographyOf(const View& view) {
    const cv::Matx33d camera(FOCAL, 0, FRAME_W / 2.0, 0, FOCAL, FRAME_H / 2.0, 0, 0, 1);
    cv::Matx33d tilt, roll;
    cv::Rodrigues(cv::Vec3d(view.tilt * CV_PI / 180, 0, 0), tilt);
    cv::Rodrigues(cv::Vec3d(0, 0, view.roll * CV_PI / 180), roll);
    const cv::Matx33d r = roll * tilt;
    // The ray through `centre` at z = 1, stretched until z equals the depth.
    const cv::Vec3d t = camera.inv() * cv::Vec3d(view.centre.x, view.centre.y, 1) * view.depth;
    const double scale = 21.0 / PAGE_W;
    const double left = -21.0 * view.columns / 2 + 21.0 * view.column;
    // Pixel centres are whole, hence the half pixel: at a scale of 0.05, column 0 of a lone page
    // lies at -10.5 + 0.025 = -10.475 units.
    const cv::Matx33d toUnits(scale, 0, left + 0.5 * scale, 0, scale, -PAGE_H * scale / 2 + 0.5 * scale, 0, 0, 1);
    const cv::Matx33d plane(r(0, 0), r(0, 1), t[0], r(1, 0), r(1, 1), t[1], r(2, 0), r(2, 1), t[2]);
    return camera * plane * toUnits;
}

std::array<cv::Point2d, 4> CornersOf(const View& view) {
    const cv::Matx33d h = HomographyOf(view);
    const double w = PAGE_W - 0.5, ht = PAGE_H - 0.5;
    const cv::Vec3d corners[] = {{-0.5, -0.5, 1}, {w, -0.5, 1}, {w, ht, 1}, {-0.5, ht, 1}};
    std::array<cv::Point2d, 4> result;
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3d p = h * corners[i];
        result[i] = {p[0] / p[2], p[1] / p[2]};
    }
    return result;
}

void Draw(cv::Mat& frame, const cv::Mat& page, const View& view) {
    cv::Mat warped, mask;
    cv::warpPerspective(page, warped, HomographyOf(view), frame.size(), cv::INTER_LINEAR);
    // Nearest keeps the mask at 0 or 255; copyTo takes every nonzero value, so soft edges would
    // widen the page.
    cv::warpPerspective(cv::Mat(page.size(), CV_8U, cv::Scalar(255)), mask, HomographyOf(view), frame.size(),
                        cv::INTER_NEAREST);
    warped.copyTo(frame, mask);
}

void AddNoise(cv::Mat& frame, double sigma, int seed) {
    cv::RNG random(seed);
    // Signed 16 bits keep negative noise, and the last conversion saturates: 250 + 9 ends at 255
    // instead of wrapping.
    cv::Mat noise(frame.size(), CV_16S), sum;
    random.fill(noise, cv::RNG::NORMAL, 0, sigma);
    frame.convertTo(sum, CV_16S);
    sum += noise;
    sum.convertTo(frame, CV_8U);
}

std::shared_ptr<const TargetSet> TestTargets(int count) {
    static std::map<int, std::shared_ptr<const TargetSet>> built;
    // A reference to the map's slot, so filling it below is what later calls with this count find.
    auto& set = built[count];
    if (!set) {
        std::vector<PageSource> pages;
        for (int i = 0; i < count; ++i) pages.push_back({std::to_string(i), MakePage(i)});
        BuildReport report;
        set = std::make_shared<const TargetSet>(BuildTargetSet(pages, report));
    }
    return set;
}

cv::Mat ScriptedCamera::Read() {
    std::lock_guard lock(_mutex);
    cv::Mat rgb;
    cv::cvtColor(_picture, rgb, cv::COLOR_GRAY2RGB);
    return rgb;
}

// A cv::Mat passed by value still shares its pixels, so the caller must not draw into the picture
// afterwards.
void ScriptedCamera::Show(cv::Mat picture) {
    std::lock_guard lock(_mutex);
    _picture = std::move(picture);
}

}  // namespace KIVO::Vision::Testing
