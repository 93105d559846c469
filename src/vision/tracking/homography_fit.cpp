#include "vision/tracking/homography_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include <opencv2/calib3d.hpp>

namespace KIVO::Vision {
namespace {

/// The signed double area of the triangle a, b, c.
double Turn(cv::Point2f a, cv::Point2f b, cv::Point2f c) {
    return double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
}

/// Whether four matches can define a homography: no three points on a line on either side, and every triangle of
/// them turning the same way on both sides, or every one the other way (a fold cannot come from a plane's view).
bool IsUsableSample(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
    constexpr int TRIANGLES[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    int flipped = 0;
    for (const auto& t : TRIANGLES) {
        const double ta = Turn(a[t[0]], a[t[1]], a[t[2]]), tb = Turn(b[t[0]], b[t[1]], b[t[2]]);
        if (std::abs(ta) < 1 || std::abs(tb) < 1) return false;  // under half a square pixel: on a line
        flipped += (ta < 0) != (tb < 0);
    }
    return flipped == 0 || flipped == 4;
}

/// The homography that takes the four points `a` exactly onto `b`, by an 8 by 8 solve with partial pivoting. Points
/// are taken about their means, which keeps the system well conditioned at any place in the frame.
std::optional<cv::Matx33d> FourPointHomography(const std::array<cv::Point2f, 4>& a,
                                               const std::array<cv::Point2f, 4>& b) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    for (int i = 0; i < 4; ++i) ax += a[i].x, ay += a[i].y, bx += b[i].x, by += b[i].y;
    ax /= 4, ay /= 4, bx /= 4, by /= 4;
    double m[8][9];
    for (int i = 0; i < 4; ++i) {
        const double x = a[i].x - ax, y = a[i].y - ay, u = b[i].x - bx, v = b[i].y - by;
        const double rows[2][9] = {{x, y, 1, 0, 0, 0, -x * u, -y * u, u}, {0, 0, 0, x, y, 1, -x * v, -y * v, v}};
        for (int r = 0; r < 2; ++r) std::copy(rows[r], rows[r] + 9, m[2 * i + r]);
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 8; ++r) {
            if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
        }
        if (std::abs(m[pivot][col]) < 1e-12) return std::nullopt;
        if (pivot != col) std::swap(m[pivot], m[col]);
        for (int r = col + 1; r < 8; ++r) {
            const double f = m[r][col] / m[col][col];
            for (int c = col; c < 9; ++c) m[r][c] -= f * m[col][c];
        }
    }
    double h[9];
    h[8] = 1;
    for (int r = 7; r >= 0; --r) {
        double s = m[r][8];
        for (int c = r + 1; c < 8; ++c) s -= m[r][c] * h[c];
        h[r] = s / m[r][r];
    }
    const cv::Matx33d centred(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8]);
    return cv::Matx33d(1, 0, bx, 0, 1, by, 0, 0, 1) * centred * cv::Matx33d(1, 0, -ax, 0, 1, -ay, 0, 0, 1);
}

/// The matches, coordinate by coordinate, which lets the agreement test run on several matches at once.
struct Matches {
    std::vector<float> x, y, u, v;  ///< from (x, y) to (u, v)
    explicit Matches(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
        for (size_t i = 0; i < from.size(); ++i) {
            x.push_back(from[i].x), y.push_back(from[i].y), u.push_back(to[i].x), v.push_back(to[i].y);
        }
    }
    int Count() const { return static_cast<int>(x.size()); }
};

/// Flags the matches that `h` takes to within `threshold` pixels of their partners; returns how many, or a number at
/// most `toBeat` as soon as it is clear that no more than that agree.
int Agreeing(const cv::Matx33d& h, const Matches& matches, double threshold, int toBeat, std::vector<uint8_t>& agree) {
    // (a / w - u)^2 + (b / w - v)^2 <= t^2 is taken as (a - u w)^2 + (b - v w)^2 <= t^2 w^2: no division.
    const float h0 = float(h(0, 0)), h1 = float(h(0, 1)), h2 = float(h(0, 2)), h3 = float(h(1, 0)), h4 = float(h(1, 1)),
                h5 = float(h(1, 2)), h6 = float(h(2, 0)), h7 = float(h(2, 1)), h8 = float(h(2, 2));
    const float limit = float(threshold * threshold);
    const int count = matches.Count();
    constexpr int BLOCK = 32;
    int agreeing = 0;
    for (int start = 0; start < count; start += BLOCK) {
        const int stop = std::min(count, start + BLOCK);
        for (int i = start; i < stop; ++i) {
            const float x = matches.x[i], y = matches.y[i];
            const float w = h6 * x + h7 * y + h8;
            const float dx = h0 * x + h1 * y + h2 - matches.u[i] * w;
            const float dy = h3 * x + h4 * y + h5 - matches.v[i] * w;
            const bool near = w * w > 1e-20f && dx * dx + dy * dy <= limit * w * w;
            agree[i] = near;
            agreeing += near;
        }
        if (agreeing + (count - stop) <= toBeat) return agreeing;
    }
    return agreeing;
}

/// Models to try until one of four random matches is, with `confidence`, all agreeing ones, when `share` agree.
int NeededIterations(double confidence, double share, int cap) {
    const double allAgree = std::pow(share, 4);
    if (allAgree <= 0) return cap;
    if (allAgree >= 1) return 1;
    const double needed = std::log(1 - confidence) / std::log(1 - allAgree);
    return needed < cap ? static_cast<int>(std::ceil(needed)) : cap;
}

}  // namespace

std::optional<cv::Matx33d> FitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                         double threshold, int maxIterations, double confidence,
                                         std::vector<uint8_t>& agree) {
    const int count = static_cast<int>(from.size());
    agree.assign(count, 0);
    if (count < 4 || to.size() != from.size()) return std::nullopt;
    // A fixed seed: the same matches give the same model on every run.
    std::mt19937 random(20261229);
    std::vector<uint8_t> trial(count);
    const Matches matches(from, to);
    std::optional<cv::Matx33d> best;
    int bestCount = 0;
    int iterations = maxIterations;
    constexpr int MAX_DRAWS = 100;  ///< draws of four matches that may be unusable before the fit gives up
    for (int iteration = 0; iteration < iterations; ++iteration) {
        std::array<cv::Point2f, 4> a, b;
        bool usable = false;
        for (int draw = 0; draw < MAX_DRAWS && !usable; ++draw) {
            std::array<int, 4> pick;
            for (int k = 0; k < 4; ++k) {
                bool again = true;
                while (again) {
                    pick[k] = static_cast<int>(random() % static_cast<uint32_t>(count));
                    again = std::find(pick.begin(), pick.begin() + k, pick[k]) != pick.begin() + k;
                }
                a[k] = from[pick[k]];
                b[k] = to[pick[k]];
            }
            usable = IsUsableSample(a, b);
        }
        if (!usable) break;
        const auto model = FourPointHomography(a, b);
        if (!model) continue;
        const int agreeing = Agreeing(*model, matches, threshold, bestCount, trial);
        if (agreeing <= bestCount) continue;
        best = model;
        bestCount = agreeing;
        agree.swap(trial);
        iterations = NeededIterations(confidence, double(agreeing) / count, maxIterations);
    }
    if (!best) return std::nullopt;
    // The winning model came from four matches alone; all that agree with it pin it down better.
    std::vector<cv::Point2f> a, b;
    for (int i = 0; i < count; ++i) {
        if (agree[i]) a.push_back(from[i]), b.push_back(to[i]);
    }
    if (a.size() > 4) {
        const cv::Mat refined = cv::findHomography(a, b, 0);
        if (!refined.empty()) best = cv::Matx33d(refined);
    }
    return best;
}

}  // namespace KIVO::Vision
