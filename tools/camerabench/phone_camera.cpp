#include "camerabench/phone_camera.h"

#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <stb/stb_image_write.h>

namespace KIVO::CameraBench {
namespace {

/// The sensor's full well in electrons: with white paper at full signal the shot noise is some 2 % of white.
constexpr double FULL_WELL = 2500;

cv::Matx33d Shift(double dx, double dy) {
    return {1, 0, dx, 0, 1, dy, 0, 0, 1};
}

cv::Matx33d Rotation(cv::Vec3d axisAngle) {
    cv::Matx33d r;
    cv::Rodrigues(axisAngle, r);
    return r;
}

/// The level of the layer's pyramid to draw from, and the map from that level's pixels to the frame's.
int LevelFor(const Layer& layer, const cv::Matx33d& layerToFrame) {
    // The scale at the layer's middle, or where the frame's middle falls on the layer when that lies on it.
    cv::Point2d at(layer.greys[0].cols / 2.0, layer.greys[0].rows / 2.0);
    const cv::Matx33d back = layerToFrame.inv();
    const cv::Vec3d middle = back * cv::Vec3d(FRAME_W / 2.0, FRAME_H / 2.0, 1);
    if (middle[2] != 0) {
        const cv::Point2d m(middle[0] / middle[2], middle[1] / middle[2]);
        if (m.x >= 0 && m.y >= 0 && m.x < layer.greys[0].cols && m.y < layer.greys[0].rows) at = m;
    }
    const auto project = [&](cv::Point2d p) {
        const cv::Vec3d q = layerToFrame * cv::Vec3d(p.x, p.y, 1);
        return cv::Point2d(q[0] / q[2], q[1] / q[2]);
    };
    const cv::Point2d o = project(at), dx = project(at + cv::Point2d(1, 0)) - o,
                      dy = project(at + cv::Point2d(0, 1)) - o;
    const double area = std::abs(dx.x * dy.y - dx.y * dy.x);  // frame pixels covered by one layer pixel
    if (area <= 0) return 0;
    // Layer pixels per frame pixel; draw from the finest level that is at most one pixel per frame pixel apart.
    const double minification = std::sqrt(1 / area);
    int level = minification > 1 ? static_cast<int>(std::floor(std::log2(minification))) : 0;
    return std::min(level, static_cast<int>(layer.greys.size()) - 1);
}

/// An anti-aliased disc of the radius, summing to one.
cv::Mat DiscKernel(double radius) {
    const int half = static_cast<int>(std::ceil(radius));
    cv::Mat kernel(2 * half + 1, 2 * half + 1, CV_32F, cv::Scalar(0));
    constexpr int SUB = 5;
    for (int y = 0; y < kernel.rows; ++y) {
        for (int x = 0; x < kernel.cols; ++x) {
            int inside = 0;
            for (int sy = 0; sy < SUB; ++sy) {
                for (int sx = 0; sx < SUB; ++sx) {
                    const double px = x - half + (sx + 0.5) / SUB - 0.5, py = y - half + (sy + 0.5) / SUB - 0.5;
                    inside += px * px + py * py <= radius * radius;
                }
            }
            kernel.at<float>(y, x) = float(inside);
        }
    }
    return kernel / cv::sum(kernel)[0];
}

/// Draws the layers from one view, in light of 0 (black) to 1 (white paper) and beyond (highlights).
cv::Mat Draw(const std::vector<Layer>& layers, const View& view) {
    const cv::Matx33d planeToFrame = PlaneToFrame(view);
    cv::Mat light(FRAME_H, FRAME_W, CV_32F, cv::Scalar(0.35f));  // a wall beyond the table's edge
    for (const Layer& layer : layers) {
        const cv::Matx33d layerToFrame = planeToFrame * layer.toPlane;
        const int level = LevelFor(layer, layerToFrame);
        const cv::Mat& grey = layer.greys[level];
        const double sx = double(layer.greys[0].cols) / grey.cols, sy = double(layer.greys[0].rows) / grey.rows;
        // From the level's pixels (centres whole) to the frame's (centres whole).
        const cv::Matx33d map =
            Shift(-0.5, -0.5) * layerToFrame * cv::Matx33d(sx, 0, 0, 0, sy, 0, 0, 0, 1) * Shift(0.5, 0.5);
        const int border = layer.endless ? cv::BORDER_REFLECT : cv::BORDER_CONSTANT;
        // Reused from layer to layer and frame to frame: these are a megabyte each.
        thread_local cv::Mat drawn, cover;
        cv::warpPerspective(grey, drawn, map, light.size(), cv::INTER_LINEAR, border, cv::Scalar(0));
        if (layer.endless) {
            // Only where the plane lies before the camera: a steep view can see past the horizon.
            const cv::Matx33d back = map.inv();
            const cv::Vec3d ahead = back * cv::Vec3d(FRAME_W / 2.0, FRAME_H / 2.0, 1);
            const double sign = ahead[2] < 0 ? -1 : 1;
            cover.create(light.size(), CV_8U);
            for (int y = 0; y < FRAME_H; ++y) {
                uint8_t* row = cover.ptr<uint8_t>(y);
                const double w0 = back(2, 1) * y + back(2, 2);
                for (int x = 0; x < FRAME_W; ++x) row[x] = sign * (back(2, 0) * x + w0) > 0 ? 255 : 0;
            }
        } else {
            cv::warpPerspective(layer.alphas[level], cover, map, light.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                                cv::Scalar(0));
        }
        for (int y = 0; y < FRAME_H; ++y) {
            float* out = light.ptr<float>(y);
            const uint8_t *d = drawn.ptr<uint8_t>(y), *c = cover.ptr<uint8_t>(y);
            for (int x = 0; x < FRAME_W; ++x) {
                const float value = d[x] * (1 / 255.0f);
                if (layer.additive) {
                    out[x] += float(value * layer.strength);
                } else {
                    const float a = c[x] * (1 / 255.0f);
                    out[x] = out[x] * (1 - a) + value * a;
                }
            }
        }
    }
    return light;
}

}  // namespace

Layer::Layer(cv::Mat grey, cv::Mat alpha, const cv::Matx33d& toPlane, bool endless)
    : toPlane(toPlane), endless(endless) {
    greys.push_back(grey);
    // A layer without coverage of its own covers all of its picture.
    alphas.push_back(alpha.empty() ? cv::Mat(grey.size(), CV_8U, cv::Scalar(255)) : alpha);
    while (std::min(greys.back().cols, greys.back().rows) >= 16) {
        const cv::Size half((greys.back().cols + 1) / 2, (greys.back().rows + 1) / 2);
        cv::Mat g, a;
        cv::resize(greys.back(), g, half, 0, 0, cv::INTER_AREA);
        cv::resize(alphas.back(), a, half, 0, 0, cv::INTER_AREA);
        greys.push_back(g);
        alphas.push_back(a);
    }
}

cv::Matx33d PlaneToFrame(const View& view) {
    const double deg = M_PI / 180;
    const cv::Vec3d axis(std::cos(view.azimuth * deg), std::sin(view.azimuth * deg), 0);
    const cv::Matx33d basis = Rotation(axis * (view.tilt * deg)) * Rotation({0, 0, view.roll * deg});
    const cv::Vec3d forward = basis * cv::Vec3d(0, 0, 1);
    const cv::Vec3d centre = cv::Vec3d(view.lookAt.x, view.lookAt.y, 0) - forward * view.distance;
    const cv::Matx33d toCamera = (basis * Rotation(view.turn)).t();
    const cv::Matx33d k(FOCAL, 0, FRAME_W / 2.0, 0, FOCAL, FRAME_H / 2.0, 0, 0, 1);
    const cv::Vec3d c1 = k * toCamera * cv::Vec3d(1, 0, 0), c2 = k * toCamera * cv::Vec3d(0, 1, 0),
                    c3 = -(k * toCamera * centre);
    return {c1[0], c2[0], c3[0], c1[1], c2[1], c3[1], c1[2], c2[2], c3[2]};
}

cv::Point2d ProjectToPixels(const cv::Matx33d& planeToFrame, cv::Point2d planePoint) {
    const cv::Vec3d q = planeToFrame * cv::Vec3d(planePoint.x, planePoint.y, 1);
    return {q[0] / q[2] - 0.5, q[1] / q[2] - 0.5};
}

double ShareInFrame(const std::array<cv::Point2d, 4>& corners) {
    std::vector<cv::Point2f> quad(corners.begin(), corners.end()), inside;
    const double area = std::abs(cv::contourArea(quad));
    if (area <= 0) return 0;
    const std::vector<cv::Point2f> frame = {
        {-0.5f, -0.5f}, {FRAME_W - 0.5f, -0.5f}, {FRAME_W - 0.5f, FRAME_H - 0.5f}, {-0.5f, FRAME_H - 0.5f}};
    if (cv::isContourConvex(quad) == false) return 0;
    return cv::intersectConvexConvex(quad, frame, inside) / area;
}

cv::Mat Capture(const std::vector<Layer>& layers, const std::vector<View>& path, const Exposure& exposure,
                cv::RNG& random) {
    cv::Mat light(FRAME_H, FRAME_W, CV_32F, cv::Scalar(0));
    for (const View& view : path) light += Draw(layers, view);
    light /= double(path.size());
    if (exposure.defocus > 0.05) cv::filter2D(light, light, -1, DiscKernel(exposure.defocus));

    // The lens lets less light through towards the corners.
    cv::Mat falloff(FRAME_H, FRAME_W, CV_32F);
    const double reach2 = (FRAME_W * FRAME_W + FRAME_H * FRAME_H) / 4.0;
    for (int y = 0; y < FRAME_H; ++y) {
        float* row = falloff.ptr<float>(y);
        for (int x = 0; x < FRAME_W; ++x) {
            const double dx = x - FRAME_W / 2.0, dy = y - FRAME_H / 2.0;
            row[x] = float(1 - exposure.vignetting * (dx * dx + dy * dy) / reach2);
        }
    }
    // Electrons, clipped at the full well, with their shot noise and the read noise; then the processor's gain.
    cv::Mat electrons = light.mul(falloff) * (exposure.signal * FULL_WELL);
    cv::min(electrons, FULL_WELL, electrons);
    cv::max(electrons, 0, electrons);
    cv::Mat deviation, noise(electrons.size(), CV_32F);
    cv::sqrt(electrons + exposure.readNoise * exposure.readNoise, deviation);
    random.fill(noise, cv::RNG::NORMAL, 0, 1);
    const cv::Mat value = (electrons + noise.mul(deviation)) * (exposure.gain * 255 / FULL_WELL);
    cv::Mat frame;
    value.convertTo(frame, CV_8U);  // rounds and clips
    return frame;
}

std::string EncodeJpeg(const cv::Mat& grey, int quality) {
    std::string bytes;
    const cv::Mat packed = grey.isContinuous() ? grey : grey.clone();
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        },
        &bytes, packed.cols, packed.rows, 1, packed.data, quality);
    return bytes;
}

}  // namespace KIVO::CameraBench
