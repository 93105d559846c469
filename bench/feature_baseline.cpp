#include "feature_baseline.h"

#include <algorithm>
#include <map>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/flann.hpp>
#include <opencv2/imgproc.hpp>

namespace KIVO::Bench {
namespace {

/// Features kept from each page picture, the strongest first; a frame keeps all that SIFT finds, ORB its best.
constexpr int PAGE_FEATURES = 1500;
constexpr int ORB_FRAME_FEATURES = 3000;
/// Pages tried, the most voted first: a frame shows at most a spread.
constexpr int CANDIDATES = 3;

cv::Ptr<cv::Feature2D> Detector(FeatureBaseline::Kind kind, int features) {
    if (kind == FeatureBaseline::Kind::Sift) return cv::SIFT::create(features);
    return cv::ORB::create(features);
}

cv::Ptr<cv::DescriptorMatcher> Matcher(FeatureBaseline::Kind kind) {
    if (kind == FeatureBaseline::Kind::Sift) {
        return cv::makePtr<cv::FlannBasedMatcher>(cv::makePtr<cv::flann::KDTreeIndexParams>(5),
                                                  cv::makePtr<cv::flann::SearchParams>(50));
    }
    return cv::makePtr<cv::FlannBasedMatcher>(cv::makePtr<cv::flann::LshIndexParams>(6, 20, 1),
                                              cv::makePtr<cv::flann::SearchParams>(50));
}

}  // namespace

struct FeatureBaseline::Index {
    cv::Ptr<cv::Feature2D> detector;
    cv::Ptr<cv::DescriptorMatcher> matcher;
    std::vector<cv::Point2f> points;  ///< of each indexed feature, in its page's full-size pixels
    std::vector<int> pageOf;
    std::vector<cv::Size> pageSizes;
};

FeatureBaseline::FeatureBaseline(Kind kind, const std::vector<cv::Mat>& pages) : _index(std::make_unique<Index>()) {
    _index->detector = Detector(kind, kind == Kind::Sift ? 0 : ORB_FRAME_FEATURES);
    _index->matcher = Matcher(kind);
    const auto pageDetector = Detector(kind, PAGE_FEATURES);
    cv::Mat all;
    for (size_t p = 0; p < pages.size(); ++p) {
        const cv::Mat& page = pages[p];
        _index->pageSizes.push_back(page.size());
        const double scale = std::min(1.0, double(REFERENCE_SIDE) / std::max(page.cols, page.rows));
        cv::Mat small = page;
        if (scale < 1) cv::resize(page, small, {}, scale, scale, cv::INTER_AREA);
        const double sx = double(page.cols) / small.cols, sy = double(page.rows) / small.rows;
        std::vector<cv::KeyPoint> keys;
        cv::Mat descriptors;
        pageDetector->detectAndCompute(small, cv::noArray(), keys, descriptors);
        for (const auto& key : keys) {
            // Back to the full page, pixel centres whole in both.
            _index->points.emplace_back(float((key.pt.x + 0.5) * sx - 0.5), float((key.pt.y + 0.5) * sy - 0.5));
            _index->pageOf.push_back(int(p));
        }
        all.push_back(descriptors);
    }
    // One index over the features of all pages.
    _index->matcher->add(std::vector<cv::Mat>{all});
    _index->matcher->train();
}

FeatureBaseline::~FeatureBaseline() = default;

std::vector<FeatureBaseline::Sighting> FeatureBaseline::Process(const cv::Mat& grey) const {
    std::vector<cv::KeyPoint> keys;
    cv::Mat descriptors;
    _index->detector->detectAndCompute(grey, cv::noArray(), keys, descriptors);
    if (descriptors.rows < MIN_INLIERS) return {};
    std::vector<std::vector<cv::DMatch>> matches;
    _index->matcher->knnMatch(descriptors, matches, 2);

    std::map<int, std::vector<std::pair<cv::Point2f, cv::Point2f>>> votes;  // page: (page point, frame point)
    for (const auto& pair : matches) {
        if (pair.size() < 2 || pair[0].distance >= RATIO * pair[1].distance) continue;
        const int feature = pair[0].trainIdx;
        votes[_index->pageOf[feature]].emplace_back(_index->points[feature], keys[pair[0].queryIdx].pt);
    }
    std::vector<std::pair<int, int>> ranked;  // (votes, page)
    for (const auto& [page, pairs] : votes) {
        if (int(pairs.size()) >= MIN_INLIERS) ranked.emplace_back(int(pairs.size()), page);
    }
    std::sort(ranked.rbegin(), ranked.rend());
    if (ranked.size() > CANDIDATES) ranked.resize(CANDIDATES);

    std::vector<Sighting> found;
    for (const auto& [count, page] : ranked) {
        std::vector<cv::Point2f> from, to;
        for (const auto& [a, b] : votes[page]) from.push_back(a), to.push_back(b);
        cv::Mat inlierMask;
        const cv::Mat h = cv::findHomography(from, to, cv::RANSAC, RANSAC_PIXELS, inlierMask);
        if (h.empty()) continue;
        const int inliers = cv::countNonZero(inlierMask);
        if (inliers < MIN_INLIERS) continue;
        const cv::Size size = _index->pageSizes[page];
        const std::vector<cv::Point2d> edges = {
            {-0.5, -0.5}, {size.width - 0.5, -0.5}, {size.width - 0.5, size.height - 0.5}, {-0.5, size.height - 0.5}};
        std::vector<cv::Point2d> corners;
        cv::perspectiveTransform(edges, corners, h);
        // The usual sanity checks of the recipe: a page seen is a convex quadrilateral, and two pages do not lie on
        // one another, so a weaker candidate over a stronger one is the same features voting twice.
        std::vector<cv::Point2f> quad(corners.begin(), corners.end());
        if (!cv::isContourConvex(quad)) continue;
        const cv::Point2f centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
        const bool overlaps = std::ranges::any_of(found, [&](const Sighting& other) {
            const std::vector<cv::Point2f> otherQuad(other.corners.begin(), other.corners.end());
            const cv::Point2f otherCentre = (otherQuad[0] + otherQuad[1] + otherQuad[2] + otherQuad[3]) * 0.25f;
            return cv::pointPolygonTest(otherQuad, centre, false) >= 0 ||
                   cv::pointPolygonTest(quad, otherCentre, false) >= 0;
        });
        if (overlaps) continue;
        Sighting sighting{page, {}, inliers};
        std::copy(corners.begin(), corners.end(), sighting.corners.begin());
        found.push_back(sighting);
    }
    return found;
}

}  // namespace KIVO::Bench
