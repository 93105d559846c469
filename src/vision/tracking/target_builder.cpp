/*
 * Turns grey page pictures into a TargetSet that pages can be recognised from. Each page is scaled
 * twice: to a reference picture, which gives the alignment corners and the cells compared between
 * pages, and to a larger one, whose features are taken under several simulated tilts. All pages
 * append to the same points and descriptors, so a page owns one unbroken range of them. Comparing
 * cells, building the index and linking features need every page, and therefore follow the loop.
 */
#include "vision/tracking/target_builder.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

#include "vision/tracking/page_features.h"

namespace KIVO::Vision {
namespace {

/// Fewer features than this in the frontal view, or fewer points to align on, make a page hard to find and follow.
constexpr int PLAIN_FEATURES = 150;
constexpr int PLAIN_CORNERS = 40;

/// A view of the page, squashed along `angle` by `squash`, as a camera tilted by acos(squash) sees it.
struct View {
    double angle;  ///< degrees
    double squash;
    int features;
};
// The frontal view must stay first, because BuildTargetSet judges plainness by VIEWS[0]. A squash
// of 0.5 stands for a tilt of 60 degrees; angle 0 narrows the width and angle 90 the height.
constexpr View VIEWS[] = {{0, 1, 600}, {0, 0.5, 200}, {90, 0.5, 200}, {45, 0.5, 150}, {135, 0.5, 150}};

// Finds features in the warped picture, then carries each point back through the inverse map into
// reference pixels. Points and descriptor rows are appended in pairs, so point i always belongs to
// row i.
void AddViewFeatures(const cv::Mat& page, const View& view, float toReference, std::vector<cv::Point2f>& points,
                     cv::Mat& descriptors) {
    // The affine map rotates by the angle, squashes x, and rotates back, about the page's centre.
    const double radians = view.angle * CV_PI / 180;
    const cv::Matx22d turn(std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians));
    const cv::Matx22d linear = turn * cv::Matx22d(view.squash, 0, 0, 1) * turn.t();
    std::vector<cv::Point2d> box = {
        {0, 0}, {double(page.cols), 0}, {double(page.cols), double(page.rows)}, {0, double(page.rows)}};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& corner : box) {
        const cv::Vec2d moved = linear * cv::Vec2d(corner.x, corner.y);
        minX = std::min(minX, moved[0]), maxX = std::max(maxX, moved[0]);
        minY = std::min(minY, moved[1]), maxY = std::max(maxY, moved[1]);
    }
    // Shifts the warped page so that its bounding box starts at 0, 0. With angle 45 and squash 0.5
    // a page of 400 by 600 spans x from -150 to 300 and y from -100 to 450, which gives a picture
    // of 450 by 550.
    const cv::Matx23d affine(linear(0, 0), linear(0, 1), -minX, linear(1, 0), linear(1, 1), -minY);
    cv::Mat seen;
    const cv::Size size(static_cast<int>(std::ceil(maxX - minX)), static_cast<int>(std::ceil(maxY - minY)));
    cv::warpAffine(page, seen, affine, size, cv::INTER_AREA, cv::BORDER_CONSTANT, 128);
    cv::Mat mask(size, CV_8U, cv::Scalar(0));
    cv::Mat full(page.size(), CV_8U, cv::Scalar(255));
    // Nearest-neighbour sampling keeps the mask at 0 or 255, with no values in between along
    // slanted edges.
    cv::warpAffine(full, mask, affine, size, cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
    // Three passes of the default 3 by 3 kernel move the border between page and grey fill 3
    // pixels inwards, so that the cut itself yields no features.
    cv::erode(mask, mask, cv::Mat(), {-1, -1}, 3);

    const Features found = FindFeatures(seen, view.features, 10, mask);
    cv::Matx23d back;
    cv::invertAffineTransform(affine, back);
    for (size_t i = 0; i < found.points.size(); ++i) {
        const cv::Point2f p = found.points[i];
        const cv::Point2f onPage(static_cast<float>(back(0, 0) * p.x + back(0, 1) * p.y + back(0, 2)),
                                 static_cast<float>(back(1, 0) * p.x + back(1, 1) * p.y + back(1, 2)));
        const cv::Point2f reference = onPage * toReference;
        // The reference height is rounded separately from the height of the large picture, so the
        // lower bound stops half a pixel early. DecodeTargetData refuses points outside the
        // reference.
        if (reference.x < 0 || reference.y < 0 || reference.x >= REFERENCE_WIDTH ||
            reference.y >= page.rows * toReference - 0.5f) {
            continue;
        }
        points.push_back(reference);
        descriptors.push_back(found.descriptors.row(static_cast<int>(i)));
    }
}

/// Marks the cells that have contrast and that no other page shares nearly pixel for pixel.
void FindDistinctiveCells(TargetSet& set) {
    std::vector<cv::Mat> looks;
    for (const PageTarget& page : set.pages) looks.push_back(AppearanceOf(page.reference));
    for (size_t i = 0; i < set.pages.size(); ++i) {
        PageTarget& page = set.pages[i];
        const cv::Size grid = page.CellGrid();
        page.distinctiveCells.assign(grid.area(), 0);
        for (int y = 0; y < grid.height; ++y) {
            for (int x = 0; x < grid.width; ++x) {
                if (CellContrast(looks[i], x, y) < 8) continue;
                int alike = 0;
                // One look-alike is tolerated: a cell that a single other page shares still counts
                // as distinctive, and the second match clears it and ends the search.
                for (size_t j = 0; j < set.pages.size() && alike < 2; ++j) {
                    // Cells are compared at the same grid position, so pages of different size
                    // never count as alike.
                    if (j != i && looks[j].size() == looks[i].size() &&
                        CellCorrelation(looks[i], looks[j], x, y) > 0.8f) {
                        ++alike;
                    }
                }
                page.distinctiveCells[y * grid.width + x] = alike < 2;
            }
        }
    }
}

}  // namespace

TargetSet BuildTargetSet(const std::vector<PageSource>& pages, BuildReport& report,
                         const std::function<void(std::string_view)>& progress) {
    KeepOpenCvOnCallingThread();
    // LinkFeatures stores page numbers in 16 bits, so the count has to stay below 65536.
    if (pages.size() > 60000) throw std::runtime_error("too many pages for one data set");
    TargetSet set;
    set.descriptors = cv::Mat(0, 32, CV_8U);
    for (size_t n = 0; n < pages.size(); ++n) {
        const PageSource& source = pages[n];
        if (progress) progress(fmt::format("page {} ({} of {})", source.name, n + 1, pages.size()));
        if (source.grey.empty() || source.grey.type() != CV_8U) throw std::runtime_error("a page picture is empty");
        const double aspect = double(source.grey.rows) / source.grey.cols;
        // The limits give reference heights from 64 to 1024 rows, within what DecodeTargetData
        // accepts.
        if (aspect < 0.25 || aspect > 4) throw std::runtime_error(fmt::format("page {} is oddly shaped", source.name));

        PageTarget page;
        page.name = source.name;
        // A page 1.414 times as high as wide gets 362 rows, hence a height of 21 * 362 / 256,
        // about 29.7 scene units.
        const int referenceHeight = static_cast<int>(std::lround(REFERENCE_WIDTH * aspect));
        // The height follows the reference picture, so that its corners are the page's corners exactly.
        page.height = PAGE_WIDTH_UNITS * referenceHeight / REFERENCE_WIDTH;
        cv::resize(source.grey, page.reference, {REFERENCE_WIDTH, referenceHeight}, 0, 0, cv::INTER_AREA);
        cv::Mat large;
        cv::resize(source.grey, large, {FEATURE_WIDTH, static_cast<int>(std::lround(FEATURE_WIDTH * aspect))}, 0, 0,
                   source.grey.cols > FEATURE_WIDTH ? cv::INTER_AREA : cv::INTER_CUBIC);

        page.firstFeature = static_cast<uint32_t>(set.points.size());
        const float toReference = float(REFERENCE_WIDTH) / FEATURE_WIDTH;
        for (const View& view : VIEWS) AddViewFeatures(large, view, toReference, set.points, set.descriptors);
        page.featureCount = static_cast<uint32_t>(set.points.size()) - page.firstFeature;
        // Counted on the frontal view alone, since the tilted views would add to the total of a
        // page that has little detail.
        const size_t frontal = FindFeatures(large, VIEWS[0].features, 10).points.size();

        std::vector<cv::Point2f> corners;
        cv::goodFeaturesToTrack(page.reference, corners, 300, 0.01, 6);
        for (const cv::Point2f& corner : corners) {
            // Corners near the rim are dropped before the count below, so a page with detail only
            // at its edges is reported as plain.
            if (corner.x >= 8 && corner.y >= 8 && corner.x < page.reference.cols - 8 &&
                corner.y < page.reference.rows - 8) {
                page.corners.push_back(corner);
            }
        }
        if (frontal < PLAIN_FEATURES || page.corners.size() < PLAIN_CORNERS) report.plainPages.push_back(page.name);
        set.pages.push_back(std::move(page));
    }
    if (progress) progress("the shared parts of the pages");
    FindDistinctiveCells(set);
    // A page with hardly any detail of its own cannot be told from the others, and is never reported.
    for (const PageTarget& page : set.pages) {
        const auto own = std::count(page.distinctiveCells.begin(), page.distinctiveCells.end(), 1);
        // The search keeps a page that the loop above already reported from being listed twice.
        if (own < MIN_OWN_CELLS &&
            std::find(report.plainPages.begin(), report.plainPages.end(), page.name) == report.plainPages.end()) {
            report.plainPages.push_back(page.name);
        }
    }
    if (progress) progress("the search index");
    set.index.Build(set.descriptors);
    set.LinkFeatures();
    return set;
}

}  // namespace KIVO::Vision
