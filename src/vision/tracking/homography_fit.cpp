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

/// The homography that takes the corners of the unit square, (0, 0), (1, 0), (1, 1) and (0, 1), onto the four points
/// `p` in that order, in closed form; nothing when three of them lie on a line.
std::optional<cv::Matx33d> SquareOnto(const std::array<cv::Point2d, 4>& p) {
    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, x2 = p[2].x, y2 = p[2].y, x3 = p[3].x, y3 = p[3].y;
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (std::abs(den) < 1e-9) return std::nullopt;
    const double g = (sx * dy2 - dx2 * sy) / den, h = (dx1 * sy - sx * dy1) / den;
    return cv::Matx33d(x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1);
}

/// The homography that takes the four points `a` exactly onto `b`: the unit square taken onto `b`, after `a` taken
/// onto the unit square. Points are taken about the means of `a` and of `b`, which keeps it well conditioned at any
/// place in the frame.
std::optional<cv::Matx33d> FourPointHomography(const std::array<cv::Point2f, 4>& a,
                                               const std::array<cv::Point2f, 4>& b) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    for (int i = 0; i < 4; ++i) ax += a[i].x, ay += a[i].y, bx += b[i].x, by += b[i].y;
    ax /= 4, ay /= 4, bx /= 4, by /= 4;
    std::array<cv::Point2d, 4> ca, cb;
    for (int i = 0; i < 4; ++i) {
        ca[i] = {a[i].x - ax, a[i].y - ay};
        cb[i] = {b[i].x - bx, b[i].y - by};
    }
    const auto fromSquare = SquareOnto(ca), toB = SquareOnto(cb);
    if (!fromSquare || !toB) return std::nullopt;
    // The inverse up to scale: the adjugate.
    const cv::Matx33d& m = *fromSquare;
    const cv::Matx33d adjugate(m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1), m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2),
                               m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1), m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2),
                               m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0), m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2),
                               m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0), m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1),
                               m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0));
    cv::Matx33d centred = *toB * adjugate;
    if (!(std::abs(centred(2, 2)) > 1e-12)) return std::nullopt;
    centred *= 1.0 / centred(2, 2);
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
    // Plain pointers that do not alias the flags, so that a block is tested several matches at a time.
    const float *__restrict xs = matches.x.data(), *__restrict ys = matches.y.data(), *__restrict us = matches.u.data(),
                            *__restrict vs = matches.v.data();
    uint8_t* __restrict flags = agree.data();
    constexpr int BLOCK = 32;
    int agreeing = 0;
    for (int start = 0; start < count; start += BLOCK) {
        const int stop = std::min(count, start + BLOCK);
        for (int i = start; i < stop; ++i) {
            const float x = xs[i], y = ys[i];
            const float w = h6 * x + h7 * y + h8;
            const float dx = h0 * x + h1 * y + h2 - us[i] * w;
            const float dy = h3 * x + h4 * y + h5 - vs[i] * w;
            const bool near = w * w > 1e-20f && dx * dx + dy * dy <= limit * w * w;
            flags[i] = near;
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
