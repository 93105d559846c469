#pragma once

#include <array>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::TrackBench {

inline constexpr int FRAME_WIDTH = 1280;
inline constexpr int FRAME_HEIGHT = 720;
inline constexpr double FOCAL = 1000;  ///< pixels; the principal point is the centre

/// Where a sheet lies before the camera: turned by `tilt` degrees about an axis in the paper at `azimuth` degrees,
/// then by `roll` about the view, its centre at `depth` units on the ray through pixel `centre`.
struct Placement {
    double tilt = 0, azimuth = 0, roll = 0;
    cv::Point2d centre{FRAME_WIDTH / 2.0, FRAME_HEIGHT / 2.0};
    double depth = 40;  ///< scene units; a page is 21 wide
};

/// A page in a frame, with the corners that the scorer expects.
struct Shown {
    std::string name;
    std::array<cv::Point2d, 4> corners;  ///< top left, top right, bottom right, bottom left, pixel centres whole
};

/// The depth at which a page stands `pixels` tall when seen square on.
double DepthForHeight(double pixels);

/// The homography from a page picture's pixels to the frame for a sheet `sheetWidth` pages wide (2 for a spread) whose
/// page `column` (0 or 1) this is.
cv::Matx33d PageHomography(const Placement& placement, cv::Size page, int sheetWidth = 1, int column = 0);

std::array<cv::Point2d, 4> CornersOf(const cv::Matx33d& homography, cv::Size page);

/// A cluttered table top in RGB, from a photograph and shapes and text, a frame's size unless `size` says otherwise.
cv::Mat MakeTable(const std::vector<cv::Mat>& photos, cv::RNG& random, cv::Size size = {FRAME_WIDTH, FRAME_HEIGHT});

/// Draws the page onto the frame, smoothing it first as far as the warp shrinks it.
void DrawPage(cv::Mat& frame, const cv::Mat& page, const cv::Matx33d& homography);

/// The share of the page that lies inside the frame.
double ShareInView(const cv::Matx33d& homography, cv::Size page);

/// Things on the table in front of the page (a hand with its fingers, toy bricks, a patterned mug), each with
/// texture of its own, until they hide about `share` of the part of the page in view.
void Cover(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, double share, cv::RNG& random);

/// A bright, partly saturated reflection over part of the page.
void Glare(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, cv::RNG& random);

/// What the phone's camera does to the light of a scene, in this order: exposure (`gain`, clipped at white), blur
/// (motion along `blurAngle` degrees over `motionBlur` pixels, and defocus of radius `defocus`), vignetting
/// (`vignetting`: the share of light lost in the corners), then sensor noise that grows with the signal, amplified as
/// far as the exposure was short of light. The JPEG quality is applied when the frame is written.
struct Exposure {
    double gain = 1;
    double motionBlur = 0, blurAngle = 0;
    /// Degrees by which the motion turns over the exposure: the smear then bends along an arc, and the hand that
    /// speeds up leaves more of the light at the arc's end than at its start (`blurSpeedUp`, the end's weight against
    /// the start's).
    double blurBend = 0, blurSpeedUp = 1;
    double defocus = 0;
    double vignetting = 0.2;
    double noise = 3;  ///< grey levels at mid grey, at a gain of 1
    int jpegQuality = 88;
};

/// An ordinary exposure of a phone camera indoors: a little vignetting, noise and JPEG of varying quality.
Exposure IndoorExposure(cv::RNG& random);

void Photograph(cv::Mat& frame, const Exposure& exposure, cv::RNG& random);

/// Smears the frame along a line of `length` pixels at `angle` degrees, as a moving camera does in its exposure.
void MotionBlur(cv::Mat& frame, double length, double angle);

/// Smears the frame along an arc of `length` pixels that starts along `angle` degrees and turns by `bend` degrees,
/// the light at its end weighing `speedUp` times the light at its start.
void BentMotionBlur(cv::Mat& frame, double length, double angle, double bend, double speedUp);

/// Glare that blows out much of the page: a wide patch of light, `strength` grey levels at its middle, that may reach
/// past the page's edge.
void BlownGlare(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, double strength, cv::RNG& random);

}  // namespace KIVO::TrackBench
