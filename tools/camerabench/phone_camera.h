#pragma once

#include <array>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::CameraBench {

/// The phone's camera: 1280 by 720 pixels, a focal length of 1000 pixels, the principal point in the middle.
inline constexpr int FRAME_W = 1280, FRAME_H = 720;
inline constexpr double FOCAL = 1000;

/// Something flat on the table: a grey picture with its coverage, placed on the table's plane. The plane's units are
/// those of the page (a page is 21 wide), x to the right of the page and y down it.
struct Layer {
    /// `toPlane` maps the picture's continuous pixel coordinates (the top left corner of the picture is (0, 0)) to the
    /// plane. An empty `alpha` covers all; an `endless` layer repeats mirrored, as the table top does. An `additive`
    /// layer adds light (its grey times `strength`) rather than covering: a glossy highlight.
    Layer(cv::Mat grey, cv::Mat alpha, const cv::Matx33d& toPlane, bool endless = false);

    cv::Matx33d toPlane;
    bool endless = false, additive = false;
    double strength = 1;
    /// Halved again and again, for drawing the layer far away without aliasing.
    std::vector<cv::Mat> greys, alphas;
};

/// Where the camera is: a point of the plane that the optical axis meets, the distance to it along the axis, the
/// tilt of the axis from the plane's normal (degrees, about an axis in the plane at `azimuth` degrees) and the roll
/// about the axis (degrees, all the way round).
struct View {
    cv::Point2d lookAt;
    double distance = 40, tilt = 0, azimuth = 0, roll = 0;
    /// The picture shifted by a rotation of the camera about its centre, in radians about its x, y and z axes: a hand's
    /// shake, or the sweep during one exposure.
    cv::Vec3d turn{0, 0, 0};
};

/// The plane to frame map for the view, in continuous frame coordinates (the top left corner of the frame is (0, 0)).
cv::Matx33d PlaneToFrame(const View& view);
/// Where the plane point lands in the frame, pixel centres whole (as OpenCV and the tracker's output count).
cv::Point2d ProjectToPixels(const cv::Matx33d& planeToFrame, cv::Point2d planePoint);
/// The share of the plane quadrangle's area that lies inside the frame.
double ShareInFrame(const std::array<cv::Point2d, 4>& frameCorners);

/// What the camera does to the light once it has passed the lens.
struct Exposure {
    double signal = 1;        ///< the sensor's signal for white paper, as a share of its full well (0.04 very dim)
    double gain = 1;          ///< the processor's amplification after the sensor
    double defocus = 0.4;     ///< radius of the blur disc, pixels
    double vignetting = 0.2;  ///< how much darker the corners are than the middle
    double readNoise = 3;     ///< electrons
    int jpegQuality = 85;
};

/// Takes a frame: the layers, drawn in order from each of the views (the camera's path during the exposure, whose
/// average is the motion blur), then defocus, vignetting, shot and read noise and the processor's gain, in 8-bit grey.
cv::Mat Capture(const std::vector<Layer>& layers, const std::vector<View>& path, const Exposure& exposure,
                cv::RNG& random);

/// The frame as a JPEG file of the given quality.
std::string EncodeJpeg(const cv::Mat& grey, int quality);

}  // namespace KIVO::CameraBench
