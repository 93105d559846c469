#include "vision/tracking/page_aligner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "vision/tracking/page_features.h"

namespace KIVO::Vision {
namespace {

/// From full-frame pixels to those of `level` halvings. Each halving centres pixel i on pixel 2i of the larger.
cv::Matx33d ToLevel(int level) {
    const double f = 1.0 / (1 << level);
    return {f, 0, 0, 0, f, 0, 0, 0, 1};
}

cv::Point2f Apply(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

/// The correlation at which a cell looks as the page does. Aligned to a fraction of a pixel, a page's own cells
/// correlate far above it; a page of the same layout with other pictures and text, only by chance.
constexpr float SAME_CELL = 0.7f;

bool Inside(cv::Point2f p, cv::Size size, float margin) {
    return p.x >= margin && p.y >= margin && p.x < size.width - margin && p.y < size.height - margin;
}

/// The halvings of the frame at which a page `scale` frame pixels to the reference pixel shows about as large as its
/// reference, never finer than the frame itself.
int AppearanceLevel(const FramePyramid& frame, double scale) {
    return std::clamp(static_cast<int>(std::lround(std::log2(std::max(scale, 1.0)))), 0,
                      static_cast<int>(frame.levels.size()) - 1);
}

/// Frame pixels per reference pixel where the page lies.
double ScaleOf(const cv::Matx33d& homography, const PageTarget& page) {
    const auto quad = QuadOf(homography, page);
    const double area = std::abs(cv::contourArea(quad));
    return std::sqrt(area / page.reference.size().area());
}

/// Brings the warp to the reference's mean and contrast over the part in view, so that dim or bright frames align.
void MatchContrast(cv::Mat& warped, const cv::Mat& inView, const cv::Mat& reference) {
    cv::Scalar wm, ws, rm, rs;
    cv::meanStdDev(warped, wm, ws, inView);
    cv::meanStdDev(reference, rm, rs, inView);
    if (ws[0] < 1) return;
    warped.convertTo(warped, CV_8U, rs[0] / ws[0], rm[0] - wm[0] * rs[0] / ws[0]);
}

struct Step {
    cv::Matx33d homography;
    int inliers = 0, tried = 0;
    std::vector<cv::Point2f> pagePoints, framePoints;
};

std::optional<Step> AlignOnce(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& guess,
                              int searchLevels, int window, int maxPoints) {
    const double scale = ScaleOf(guess, page);
    if (!(scale > 0.05)) return std::nullopt;
    const int level =
        std::clamp(static_cast<int>(std::lround(std::log2(scale))), 0, static_cast<int>(frame.levels.size()) - 1);
    const cv::Matx33d atLevel = ToLevel(level) * guess;
    const cv::Size size = page.ReferenceSize();
    cv::Mat warped, inView;
    cv::warpPerspective(frame.levels[level], warped, atLevel, size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    // Where the whole page lies in view, as it mostly does, the part in view needs no warp of its own.
    const auto quad = QuadOf(guess, page);
    if (std::all_of(quad.begin(), quad.end(), [&](cv::Point2f p) { return Inside(p, frame.Size(), 1); })) {
        inView = cv::Mat(size, CV_8U, cv::Scalar(255));
    } else {
        cv::warpPerspective(cv::Mat(frame.levels[level].size(), CV_8U, cv::Scalar(255)), inView, atLevel, size,
                            cv::INTER_NEAREST | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, 0);
    }

    std::vector<cv::Point2f> from;
    for (const cv::Point2f& corner : page.corners) {
        if (Inside(Apply(guess, corner), frame.Size(), 6)) from.push_back(corner);
    }
    if (from.size() < 10) return std::nullopt;
    if (maxPoints > 0 && from.size() > static_cast<size_t>(maxPoints)) {
        // Every k-th point, strong and weak alike, keeps them spread over the page.
        std::vector<cv::Point2f> some;
        const double stride = double(from.size()) / maxPoints;
        for (int i = 0; i < maxPoints; ++i) some.push_back(from[static_cast<size_t>(i * stride)]);
        from = std::move(some);
    }
    MatchContrast(warped, inView, page.reference);

    std::vector<cv::Point2f> to;
    std::vector<uint8_t> found;
    std::vector<float> errors;
    cv::calcOpticalFlowPyrLK(page.reference, warped, from, to, found, errors, {window, window}, searchLevels,
                             {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.005});
    std::vector<cv::Point2f> a, b;
    const float reach = 4.0f * (1 << searchLevels) * window / 15;
    for (size_t i = 0; i < from.size(); ++i) {
        if (found[i] && Inside(to[i], size, 2) && cv::norm(to[i] - from[i]) < reach) {
            a.push_back(from[i]);
            b.push_back(to[i]);
        }
    }
    if (a.size() < 10) return std::nullopt;
    std::vector<uint8_t> agree;
    const cv::Mat correction = cv::findHomography(a, b, cv::RANSAC, 1.0, agree, 500, 0.995);
    if (correction.empty()) return std::nullopt;
    const int inliers = cv::countNonZero(agree);
    const int tried = static_cast<int>(from.size());
    if (inliers < 10 || inliers < tried / 4) return std::nullopt;
    Step step{guess * cv::Matx33d(correction), inliers, tried, {}, {}};
    for (size_t i = 0; i < a.size(); ++i) {
        if (!agree[i]) continue;
        step.pagePoints.push_back(a[i]);
        step.framePoints.push_back(Apply(guess, b[i]));  // the warp's pixel b shows the frame's pixel guess(b)
    }
    return step;
}

}  // namespace

FramePyramid::FramePyramid(const cv::Mat& grey, int count) {
    levels.push_back(grey);
    for (int i = 1; i < count && levels.back().cols >= 64 && levels.back().rows >= 64; ++i) {
        cv::Mat smaller;
        cv::pyrDown(levels.back(), smaller);
        levels.push_back(smaller);
    }
}

std::vector<cv::Point2f> QuadOf(const cv::Matx33d& homography, const PageTarget& page) {
    // The page's edge, half a pixel outside the outermost pixel centres.
    const float w = page.reference.cols - 0.5f, h = page.reference.rows - 0.5f;
    return {Apply(homography, {-0.5f, -0.5f}), Apply(homography, {w, -0.5f}), Apply(homography, {w, h}),
            Apply(homography, {-0.5f, h})};
}

bool IsSaneQuad(const cv::Matx33d& homography, const PageTarget& page, cv::Size frame) {
    const auto quad = QuadOf(homography, page);
    for (const cv::Point2f& p : quad) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    if (!cv::isContourConvex(quad)) return false;
    const double area = std::abs(cv::contourArea(quad));
    if (area < 900 || area > 100.0 * frame.area()) return false;
    // The quad keeps the page's sense of turn: a mirrored page is a mismatch.
    const cv::Point2f u = quad[1] - quad[0], v = quad[3] - quad[0];
    if (u.x * v.y - u.y * v.x <= 0) return false;
    for (int i = 0; i < 4; ++i) {
        const double side = cv::norm(quad[(i + 1) % 4] - quad[i]),
                     opposite = cv::norm(quad[(i + 3) % 4] - quad[(i + 2) % 4]);
        if (side < 12 || side > 8 * opposite) return false;
    }
    return true;
}

std::optional<Alignment> AlignPage(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& guess,
                                   int searchLevels, int maxPoints) {
    auto first = AlignOnce(frame, page, guess, searchLevels, 21, maxPoints);
    if (!first) return std::nullopt;
    auto second = AlignOnce(frame, page, first->homography, 0, 15, maxPoints);
    Step& last = second ? *second : *first;
    return Alignment{last.homography, last.inliers, last.tried, std::move(last.pagePoints),
                     std::move(last.framePoints)};
}

namespace {

/// The gradient energy of a picture along each of `DIRECTIONS` directions from 0 to 180 degrees.
constexpr int DIRECTIONS = 16;

std::array<double, DIRECTIONS> DirectionalEnergy(const cv::Mat& small, const cv::Mat& inView) {
    cv::Mat dx, dy;
    cv::Sobel(small, dx, CV_32F, 1, 0);
    cv::Sobel(small, dy, CV_32F, 0, 1);
    const double xx = cv::mean(dx.mul(dx), inView)[0], yy = cv::mean(dy.mul(dy), inView)[0],
                 xy = cv::mean(dx.mul(dy), inView)[0];
    std::array<double, DIRECTIONS> energy;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const double angle = CV_PI * i / DIRECTIONS, c = std::cos(angle), s = std::sin(angle);
        energy[i] = c * c * xx + 2 * c * s * xy + s * s * yy;
    }
    return energy;
}

/// A smear of `length` pixels along `angle` radians, as a kernel.
cv::Mat LineKernel(double length, double angle) {
    const int size = static_cast<int>(std::ceil(length)) | 1;
    constexpr int FINE = 8;  // drawn larger and shrunk, so that the line is even at any angle
    cv::Mat fine(size * FINE, size * FINE, CV_32F, cv::Scalar(0));
    const cv::Point2d centre(size * FINE / 2.0, size * FINE / 2.0);
    const cv::Point2d half = length * FINE / 2 * cv::Point2d(std::cos(angle), std::sin(angle));
    cv::line(fine, centre - half, centre + half, 1.0, FINE, cv::LINE_AA);
    cv::Mat kernel;
    cv::resize(fine, kernel, {size, size}, 0, 0, cv::INTER_AREA);
    return kernel / cv::sum(kernel)[0];
}

/// A picture smeared along a line of `length` pixels at `angle` radians: turned so that the line lies along the rows,
/// averaged along them, and turned back, which costs the same for any length.
cv::Mat Smear(const cv::Mat& picture, double length, double angle) {
    const int box = std::max(1, static_cast<int>(std::lround(length))) | 1;
    if (box < 2) return picture.clone();
    const double degrees = angle * 180 / CV_PI, c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
    const cv::Size turned(static_cast<int>(std::ceil(picture.cols * c + picture.rows * s)) + box,
                          static_cast<int>(std::ceil(picture.cols * s + picture.rows * c)) + 2);
    cv::Mat turn = cv::getRotationMatrix2D({(picture.cols - 1) / 2.0f, (picture.rows - 1) / 2.0f}, degrees, 1.0);
    turn.at<double>(0, 2) += (turned.width - picture.cols) / 2.0;
    turn.at<double>(1, 2) += (turned.height - picture.rows) / 2.0;
    cv::Mat along, back;
    cv::warpAffine(picture, along, turn, turned, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::blur(along, along, {box, 1}, {-1, -1}, cv::BORDER_REPLICATE);
    cv::warpAffine(along, back, turn, picture.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    return back;
}

}  // namespace

PageTarget SmearedPage(const PageTarget& page, cv::Point2d travel) {
    PageTarget smeared = page;
    const double length = cv::norm(travel);
    if (length < 1.5) return smeared;
    // A picture of its own: the copy shares the page's pixels, which stay as they are.
    smeared.reference = Smear(page.reference, length, std::atan2(travel.y, travel.x));
    return smeared;
}

cv::Mat SeenOnAppearanceGrid(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography,
                             int border, cv::Mat* inView) {
    const int level = AppearanceLevel(frame, ScaleOf(homography, page));
    const cv::Size small(page.reference.cols / APPEARANCE_SHRINK, page.reference.rows / APPEARANCE_SHRINK);
    cv::Mat full, seen;
    cv::warpPerspective(frame.levels[level], full, ToLevel(level) * homography, page.ReferenceSize(),
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, border, 0);
    cv::resize(full, seen, small, 0, 0, cv::INTER_AREA);
    if (inView) {
        // From the appearance grid's pixels to the reference's.
        const cv::Matx33d toSmall(APPEARANCE_SHRINK, 0, (APPEARANCE_SHRINK - 1) / 2.0, 0, APPEARANCE_SHRINK,
                                  (APPEARANCE_SHRINK - 1) / 2.0, 0, 0, 1);
        cv::warpPerspective(cv::Mat(frame.levels[level].size(), CV_8U, cv::Scalar(255)), *inView,
                            ToLevel(level) * homography * toSmall, small, cv::INTER_NEAREST | cv::WARP_INVERSE_MAP,
                            cv::BORDER_CONSTANT, 0);
        cv::erode(*inView, *inView, cv::Mat(), {-1, -1}, 2);
    }
    return seen;
}

bool CellInView(const cv::Matx33d& homography, int cellX, int cellY, cv::Size frame) {
    const float cell = static_cast<float>(APPEARANCE_CELL * APPEARANCE_SHRINK);
    for (const cv::Point2f corner :
         {cv::Point2f(cellX * cell, cellY * cell), cv::Point2f((cellX + 1) * cell, cellY * cell),
          cv::Point2f(cellX * cell, (cellY + 1) * cell), cv::Point2f((cellX + 1) * cell, (cellY + 1) * cell)}) {
        const cv::Vec3d p = homography * cv::Vec3d(corner.x, corner.y, 1);
        if (!(p[2] > 0) || !Inside({static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2])}, frame, 0))
            return false;
    }
    return true;
}

namespace {

/// A cell of the appearance grid that lies wholly in view and shows detail in the frame, with the frame's sums over it.
struct SeenCell {
    int x, y;
    bool own;        ///< one of the page's own cells
    int sum, sumSq;  ///< of the frame's detail over the cell
};

/// The sum of a cell's values and of their squares.
void CellSums(const cv::Mat& picture, int cellX, int cellY, int& sum, int& sumSq) {
    sum = sumSq = 0;
    for (int r = 0; r < APPEARANCE_CELL; ++r) {
        const uint8_t* p = picture.ptr<uint8_t>(cellY * APPEARANCE_CELL + r) + cellX * APPEARANCE_CELL;
        for (int c = 0; c < APPEARANCE_CELL; ++c) sum += p[c], sumSq += p[c] * p[c];
    }
}

/// The standard deviation of a cell from its sums, as `CellContrast` gives it.
float Deviation(int sum, int sumSq) {
    constexpr double SCALE = 1.0 / (APPEARANCE_CELL * APPEARANCE_CELL);
    const double mean = sum * SCALE;
    return static_cast<float>(std::sqrt(std::max(sumSq * SCALE - mean * mean, 0.0)));
}

/// The cells that can be compared: in view, and not hidden. A cell that shows no detail where the page has some is
/// hidden (by a hand, or by glare), which says nothing either way. The same for every picture of the page compared.
std::vector<SeenCell> SeenCells(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography,
                                const cv::Mat& seen) {
    const cv::Size grid = page.CellGrid();
    std::vector<SeenCell> cells;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (!CellInView(homography, x, y, frame.Size())) continue;
            SeenCell seenCell{x, y, page.distinctiveCells[y * grid.width + x] != 0, 0, 0};
            CellSums(seen, x, y, seenCell.sum, seenCell.sumSq);
            if (Deviation(seenCell.sum, seenCell.sumSq) >= 4) cells.push_back(seenCell);
        }
    }
    return cells;
}

/// Cell by cell, how far the frame's detail looks as the page's does; of the page's cells that are not its own, only
/// those with contrast count.
Appearance CompareCells(const std::vector<SeenCell>& cells, const cv::Mat& seen, const cv::Mat& expected,
                        std::vector<CellLook>* looks = nullptr) {
    constexpr int AREA = APPEARANCE_CELL * APPEARANCE_CELL;
    Appearance result;
    int alike = 0;
    int alikeAll = 0;
    for (const SeenCell& cell : cells) {
        int sum = 0, sumSq = 0, cross = 0;
        for (int r = 0; r < APPEARANCE_CELL; ++r) {
            const int row = cell.y * APPEARANCE_CELL + r, column = cell.x * APPEARANCE_CELL;
            const uint8_t* e = expected.ptr<uint8_t>(row) + column;
            const uint8_t* f = seen.ptr<uint8_t>(row) + column;
            for (int c = 0; c < APPEARANCE_CELL; ++c) sum += e[c], sumSq += e[c] * e[c], cross += e[c] * f[c];
        }
        if (!cell.own && Deviation(sum, sumSq) < 8) continue;
        // The normalised correlation, as `CellCorrelation` gives it.
        const double n = AREA;
        const double vx = sumSq - double(sum) * sum / n, vy = cell.sumSq - double(cell.sum) * cell.sum / n;
        const bool same = vx >= n * 4 && vy >= n * 4 &&
                          static_cast<float>((cross - double(sum) * cell.sum / n) / std::sqrt(vx * vy)) > SAME_CELL;
        ++result.allCells;
        alikeAll += same;
        if (looks) looks->push_back({cell.x, cell.y, cell.own, same});
        if (cell.own) {
            ++result.cells;
            alike += same;
        }
    }
    result.score = result.cells ? float(alike) / result.cells : 0;
    result.overall = result.allCells ? float(alikeAll) / result.allCells : 0;
    return result;
}

}  // namespace

Appearance CompareAppearance(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography) {
    cv::Mat inView, reference;
    const cv::Mat warped = SeenOnAppearanceGrid(frame, page, homography, cv::BORDER_CONSTANT, &inView);
    const cv::Size small = warped.size();
    cv::resize(page.reference, reference, small, 0, 0, cv::INTER_AREA);
    const cv::Mat seen = DetailOf(warped);
    const std::vector<SeenCell> cells = SeenCells(frame, page, homography, seen);
    Appearance best = CompareCells(cells, seen, DetailOf(reference));
    const auto better = [&](const Appearance& a) { return a.score + a.overall > best.score + best.overall ? a : best; };
    if (cv::countNonZero(inView) < 64) return best;

    // Blur takes the frame's detail away where the page has it; the direction that lost most is the smear's.
    const auto seenEnergy = DirectionalEnergy(warped, inView), pageEnergy = DirectionalEnergy(reference, inView);
    int along = 0;
    double kept = 1e9;
    double meanKept = 0;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const double share = seenEnergy[i] / std::max(1e-6, pageEnergy[i]);
        meanKept += share / DIRECTIONS;
        if (share < kept) kept = share, along = i;
    }
    if (meanKept > 0.8) return best;  // as sharp as the page: nothing to match
    cv::Mat blurred;
    for (const double sigma : {0.7, 1.4, 2.5}) {
        cv::GaussianBlur(reference, blurred, {0, 0}, sigma);
        best = better(CompareCells(cells, seen, DetailOf(blurred)));
    }
    // The smear runs along the direction whose gradients it flattened most.
    const double angle = CV_PI * along / DIRECTIONS;
    for (const double length : {3.0, 6.0, 10.0, 15.0}) {
        cv::filter2D(reference, blurred, -1, LineKernel(length, angle), {-1, -1}, 0, cv::BORDER_REPLICATE);
        best = better(CompareCells(cells, seen, DetailOf(blurred)));
    }
    return best;
}

std::vector<CellLook> LookOfCells(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography) {
    cv::Mat reference;
    const cv::Mat warped = SeenOnAppearanceGrid(frame, page, homography, cv::BORDER_CONSTANT);
    cv::resize(page.reference, reference, warped.size(), 0, 0, cv::INTER_AREA);
    const cv::Mat seen = DetailOf(warped);
    std::vector<CellLook> looks;
    CompareCells(SeenCells(frame, page, homography, seen), seen, DetailOf(reference), &looks);
    return looks;
}

}  // namespace KIVO::Vision
