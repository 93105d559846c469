#include "trackbench/table_scene.h"

#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace KIVO::TrackBench {
namespace {

constexpr double PAGE_UNITS = 21;

cv::Matx33d Camera() {
    return {FOCAL, 0, FRAME_WIDTH / 2.0, 0, FOCAL, FRAME_HEIGHT / 2.0, 0, 0, 1};
}

}  // namespace

double DepthForHeight(double pixels) {
    return FOCAL * PAGE_UNITS * 1188.0 / 840.0 / pixels;
}

cv::Matx33d PageHomography(const Placement& placement, cv::Size page, int sheetWidth, int column) {
    const double radians = placement.tilt * CV_PI / 180, azimuth = placement.azimuth * CV_PI / 180;
    cv::Matx33d tilt, roll;
    cv::Rodrigues(cv::Vec3d(std::cos(azimuth), std::sin(azimuth), 0) * radians, tilt);
    cv::Rodrigues(cv::Vec3d(0, 0, placement.roll * CV_PI / 180), roll);
    const cv::Matx33d rotation = roll * tilt;
    const cv::Vec3d ray = Camera().inv() * cv::Vec3d(placement.centre.x, placement.centre.y, 1);
    const cv::Vec3d translation = ray * placement.depth;
    // Page pixels to units on the sheet, whose origin is the sheet's centre.
    const double scale = PAGE_UNITS / page.width;
    const double left = -PAGE_UNITS * sheetWidth / 2 + column * PAGE_UNITS;
    const cv::Matx33d toUnits(scale, 0, left + 0.5 * scale, 0, scale, -page.height * scale / 2 + 0.5 * scale, 0, 0, 1);
    const cv::Matx33d plane(rotation(0, 0), rotation(0, 1), translation[0], rotation(1, 0), rotation(1, 1),
                            translation[1], rotation(2, 0), rotation(2, 1), translation[2]);
    return Camera() * plane * toUnits;
}

std::array<cv::Point2d, 4> CornersOf(const cv::Matx33d& homography, cv::Size page) {
    const double w = page.width - 0.5, h = page.height - 0.5;
    const cv::Vec3d corners[] = {{-0.5, -0.5, 1}, {w, -0.5, 1}, {w, h, 1}, {-0.5, h, 1}};
    std::array<cv::Point2d, 4> result;
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3d p = homography * corners[i];
        result[i] = {p[0] / p[2], p[1] / p[2]};
    }
    return result;
}

cv::Mat MakeTable(const std::vector<cv::Mat>& photos, cv::RNG& random) {
    cv::Mat table;
    const cv::Mat& photo = photos[random.uniform(0, static_cast<int>(photos.size()))];
    cv::resize(photo, table, {FRAME_WIDTH, FRAME_HEIGHT}, 0, 0, cv::INTER_AREA);
    table = table * 0.6 + cv::Scalar(60, 50, 40);
    for (int i = 0; i < 25; ++i) {
        const cv::Scalar colour(random.uniform(0, 255), random.uniform(0, 255), random.uniform(0, 255));
        const cv::Point at(random.uniform(0, FRAME_WIDTH), random.uniform(0, FRAME_HEIGHT));
        switch (random.uniform(0, 3)) {
            case 0: cv::circle(table, at, random.uniform(5, 60), colour, cv::FILLED, cv::LINE_AA); break;
            case 1:
                cv::rectangle(table, {at.x, at.y, random.uniform(10, 160), random.uniform(10, 100)}, colour,
                              cv::FILLED);
                break;
            default:
                cv::putText(table, "toys 2 play", at, cv::FONT_HERSHEY_SIMPLEX, random.uniform(0.5, 1.5), colour, 2,
                            cv::LINE_AA);
        }
    }
    cv::GaussianBlur(table, table, {0, 0}, 1.2);
    return table;
}

void DrawPage(cv::Mat& frame, const cv::Mat& page, const cv::Matx33d& homography) {
    // Shrinking by more than two would alias: smooth the page by the factor first.
    const auto corners = CornersOf(homography, page.size());
    std::vector<cv::Point2f> quad(corners.begin(), corners.end());
    const double shrink = std::sqrt(page.size().area() / std::max(1.0, std::abs(cv::contourArea(quad))));
    cv::Mat source;  // a new picture: the page itself is drawn again in later frames
    if (shrink > 1.5) {
        cv::GaussianBlur(page, source, {0, 0}, 0.45 * shrink);
    } else {
        source = page;
    }
    cv::Mat warped, mask;
    cv::warpPerspective(source, warped, homography, frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::warpPerspective(cv::Mat(page.size(), CV_8U, cv::Scalar(255)), mask, homography, frame.size(), cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT);
    // Blend along the edge by the mask's coverage, so that the edge is where the geometry puts it.
    cv::Mat alpha, warpedF, frameF;
    mask.convertTo(alpha, CV_32F, 1 / 255.0);
    cv::cvtColor(alpha, alpha, cv::COLOR_GRAY2RGB);
    warped.convertTo(warpedF, CV_32FC3);
    frame.convertTo(frameF, CV_32FC3);
    frameF = frameF.mul(cv::Scalar::all(1) - alpha) + warpedF.mul(alpha);
    frameF.convertTo(frame, CV_8UC3);
}

double ShareInView(const cv::Matx33d& homography, cv::Size page) {
    const auto corners = CornersOf(homography, page);
    std::vector<cv::Point2f> quad(corners.begin(), corners.end());
    const std::vector<cv::Point2f> view = {{0, 0}, {FRAME_WIDTH, 0}, {FRAME_WIDTH, FRAME_HEIGHT}, {0, FRAME_HEIGHT}};
    std::vector<cv::Point2f> common;
    const double area = std::abs(cv::contourArea(quad));
    return area > 0 ? cv::intersectConvexConvex(quad, view, common) / area : 0;
}

void Cover(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, double share, cv::RNG& random) {
    // A palm and four fingers coming in from one side, drawn in page pixels and warped with the page.
    cv::Mat hand(page, CV_8U, cv::Scalar(0));
    const int side = random.uniform(0, 2);
    const double reach = std::sqrt(share) * 1.15;
    const cv::Point palm(side ? page.width : 0, static_cast<int>(page.height * random.uniform(0.3, 0.7)));
    cv::ellipse(hand, palm, {static_cast<int>(page.width * reach), static_cast<int>(page.height * reach * 0.55)}, 0, 0,
                360, 255, cv::FILLED);
    cv::Mat warped;
    cv::warpPerspective(hand, warped, homography, frame.size(), cv::INTER_LINEAR);
    const cv::Scalar skin(random.uniform(170, 230), random.uniform(120, 170), random.uniform(90, 140));
    cv::Mat shade(frame.size(), CV_8UC3, skin);
    cv::GaussianBlur(warped, warped, {0, 0}, 2);
    shade.copyTo(frame, warped > 128);
}

void Glare(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, cv::RNG& random) {
    cv::Mat light(page, CV_32F, cv::Scalar(0));
    const cv::Point centre(random.uniform(page.width / 4, page.width * 3 / 4),
                           random.uniform(page.height / 4, page.height * 3 / 4));
    cv::ellipse(light, centre, {page.width / 4, page.height / 6}, random.uniform(0, 180), 0, 360, 1.0, cv::FILLED);
    cv::GaussianBlur(light, light, {0, 0}, page.width / 12.0);
    cv::Mat warped;
    cv::warpPerspective(light, warped, homography, frame.size(), cv::INTER_LINEAR);
    cv::Mat frameF;
    frame.convertTo(frameF, CV_32FC3);
    cv::cvtColor(warped, warped, cv::COLOR_GRAY2RGB);
    frameF += warped * 230.0;
    frameF.convertTo(frame, CV_8UC3);
}

void AddNoise(cv::Mat& frame, double sigma, cv::RNG& random) {
    cv::Mat noise(frame.size(), CV_16SC3);
    random.fill(noise, cv::RNG::NORMAL, 0, sigma);
    cv::Mat sum;
    frame.convertTo(sum, CV_16SC3);
    sum += noise;
    sum.convertTo(frame, CV_8UC3);
}

}  // namespace KIVO::TrackBench
