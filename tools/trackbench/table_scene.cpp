/*
 * Builds synthetic camera frames of a printed page on a cluttered table, with the geometry that
 * says where the page lies in each. PageHomography turns a placement into a matrix from page
 * pixels to frame pixels, and the drawing, covering, glare and measuring functions take that same
 * matrix, so they agree on the page's position. Things laid over the page and glare have to follow
 * DrawPage, and Photograph comes after them, because it applies lens and sensor effects to
 * whatever the frame already holds. Frames are 8-bit with three channels in RGB order, changed in
 * place, and the random choices advance the caller's generator.
 */
#include "trackbench/table_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace KIVO::TrackBench {
namespace {

// Width of one page in the units of the sheet. Placement depths are in these units too, so
// DepthForHeight and PageHomography must share this value.
constexpr double PAGE_UNITS = 21;

// Pinhole camera with square pixels and its axis through the middle of the frame. Homographies
// built from it give coordinates in a picture of FRAME_WIDTH by FRAME_HEIGHT.
cv::Matx33d Camera() {
    return {FOCAL, 0, FRAME_WIDTH / 2.0, 0, FOCAL, FRAME_HEIGHT / 2.0, 0, 0, 1};
}

}  // namespace

// Depth at which a page facing the camera looks `pixels` tall. A page of 840 by 1188 is 21 * 1188
// / 840 = 29.7 units high, so 297 pixels gives a depth of FOCAL / 10. `pixels` must not be zero,
// and a tilted page comes out at a different height.
double DepthForHeight(double pixels) {
    return FOCAL * PAGE_UNITS * 1188.0 / 840.0 / pixels;
}

// Maps pixels of the page in `column` of a sheet `sheetWidth` pages wide to frame pixels. The
// sheet turns as one rigid plane about its centre, so neighbouring columns meet along a shared
// edge.
cv::Matx33d PageHomography(const Placement& placement, cv::Size page, int sheetWidth, int column) {
    const double radians = placement.tilt * CV_PI / 180, azimuth = placement.azimuth * CV_PI / 180;
    cv::Matx33d tilt, roll;
    // The tilt axis lies in the plane of the picture at `azimuth`, and the vector's length is the
    // angle in radians, as Rodrigues expects.
    cv::Rodrigues(cv::Vec3d(std::cos(azimuth), std::sin(azimuth), 0) * radians, tilt);
    cv::Rodrigues(cv::Vec3d(0, 0, placement.roll * CV_PI / 180), roll);
    // Tilt acts first and roll second, so roll turns the already tilted sheet about the viewing
    // direction. Swapping them would turn the page within its own plane instead.
    const cv::Matx33d rotation = roll * tilt;
    // The ray through the wanted frame point has z = 1, so multiplying it by the depth gives the
    // 3D point at exactly that depth which projects onto `placement.centre`.
    const cv::Vec3d ray = Camera().inv() * cv::Vec3d(placement.centre.x, placement.centre.y, 1);
    const cv::Vec3d translation = ray * placement.depth;
    // Page pixels to units on the sheet, whose origin is the sheet's centre.
    const double scale = PAGE_UNITS / page.width;
    // Left edge of the column. Two pages side by side span -21 to 21, so column 0 starts at -21
    // and column 1 at 0; a single page starts at -10.5.
    const double left = -PAGE_UNITS * sheetWidth / 2 + column * PAGE_UNITS;
    // Whole pixel coordinates mean pixel centres, so pixel 0 sits half a pixel inside the edge.
    // This is why CornersOf starts at -0.5: that coordinate lands exactly on `left`.
    const cv::Matx33d toUnits(scale, 0, left + 0.5 * scale, 0, scale, -page.height * scale / 2 + 0.5 * scale, 0, 0, 1);
    // Points on the sheet have z = 0, so the third column of the rotation drops out and the
    // translation takes its place.
    const cv::Matx33d plane(rotation(0, 0), rotation(0, 1), translation[0], rotation(1, 0), rotation(1, 1),
                            translation[1], rotation(2, 0), rotation(2, 1), translation[2]);
    return Camera() * plane * toUnits;
}

// Outer corners of the page in the frame, clockwise from the top left as seen on the page. They
// are the outer edges of the border pixels, not their centres. The division by p[2] needs corners
// that do not lie in the camera's own plane.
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

// Makes a background of the given size from one randomly picked photograph, with random shapes and
// text on it. `photos` must hold at least one picture.
cv::Mat MakeTable(const std::vector<cv::Mat>& photos, cv::RNG& random, cv::Size size) {
    cv::Mat table;
    const cv::Mat& photo = photos[random.uniform(0, static_cast<int>(photos.size()))];
    cv::resize(photo, table, {FRAME_WIDTH, FRAME_HEIGHT}, 0, 0, cv::INTER_AREA);
    if (size != table.size()) {
        // A wider table repeats the photograph at the frame's scale, mirrored from one copy to the next so that it
        // runs on across their edges, and keeps its detail as sharp as a frame's table.
        cv::Mat wide(size, table.type());
        for (int y = 0; y < size.height; y += FRAME_HEIGHT) {
            for (int x = 0; x < size.width; x += FRAME_WIDTH) {
                const int column = x / FRAME_WIDTH, row = y / FRAME_HEIGHT;
                cv::Mat copy = table;
                if (column % 2 || row % 2) {
                    // `copy` still shares its pixels with `table` here. Without this reset, flip
                    // would write into that buffer and spoil the tile for the copies that follow.
                    copy = cv::Mat();
                    // Flip code 1 mirrors left to right, 0 top to bottom and -1 both. Neighbouring
                    // copies therefore show the same pixels along their common edge.
                    cv::flip(table, copy, column % 2 && row % 2 ? -1 : (column % 2 ? 1 : 0));
                }
                // Cuts the last column and row to what is left: at one and a half frames wide, the
                // second copy is only half a frame wide.
                const cv::Rect place(x, y, std::min(FRAME_WIDTH, size.width - x),
                                     std::min(FRAME_HEIGHT, size.height - y));
                copy(cv::Rect(0, 0, place.width, place.height)).copyTo(wide(place));
            }
        }
        table = wide;
    }
    // Lowers the contrast and lifts the blacks: in the first channel 0 becomes 60 and 255 becomes
    // 213.
    table = table * 0.6 + cv::Scalar(60, 50, 40);
    // 25 things on a frame's worth of table.
    const int things = static_cast<int>(std::lround(25.0 * size.area() / (FRAME_WIDTH * FRAME_HEIGHT)));
    for (int i = 0; i < things; ++i) {
        const cv::Scalar colour(random.uniform(0, 255), random.uniform(0, 255), random.uniform(0, 255));
        const cv::Point at(random.uniform(0, size.width), random.uniform(0, size.height));
        // The upper bound of an integer draw is excluded, so this gives 0, 1 or 2 and `default` is
        // the text case.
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
    // Softens the hard edges of the drawn shapes so that they sit in the photograph.
    cv::GaussianBlur(table, table, {0, 0}, 1.2);
    return table;
}

// Warps the page into the frame and blends it over what is there. The page is left unchanged, and
// frame pixels outside its outline keep their values.
void DrawPage(cv::Mat& frame, const cv::Mat& page, const cv::Matx33d& homography) {
    // Shrinking by more than two would alias: smooth the page by the factor first.
    const auto corners = CornersOf(homography, page.size());
    std::vector<cv::Point2f> quad(corners.begin(), corners.end());
    // Mean shrink along one side, from the ratio of the areas: a page of 840 by 1188 drawn at 210
    // by 297 gives 4, and so a blur of sigma 1.8. The floor of one pixel avoids dividing by zero
    // for a page seen edge-on.
    const double shrink = std::sqrt(page.size().area() / std::max(1.0, std::abs(cv::contourArea(quad))));
    cv::Mat source;  // a new picture: the page itself is drawn again in later frames
    if (shrink > 1.5) {
        cv::GaussianBlur(page, source, {0, 0}, 0.45 * shrink);
    } else {
        source = page;
    }
    cv::Mat warped, mask;
    cv::warpPerspective(source, warped, homography, frame.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    // A white page sent through the same warp records where the page falls: 255 inside, 0 outside
    // and values between along the edge.
    cv::warpPerspective(cv::Mat(page.size(), CV_8U, cv::Scalar(255)), mask, homography, frame.size(), cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT);
    // Blend along the edge by the mask's coverage, so that the edge is where the geometry puts it.
    cv::Mat alpha, warpedF, frameF;
    mask.convertTo(alpha, CV_32F, 1 / 255.0);
    // The products below work element by element, so alpha needs as many channels as the pictures.
    cv::cvtColor(alpha, alpha, cv::COLOR_GRAY2RGB);
    warped.convertTo(warpedF, CV_32FC3);
    frame.convertTo(frameF, CV_32FC3);
    frameF = frameF.mul(cv::Scalar::all(1) - alpha) + warpedF.mul(alpha);
    frameF.convertTo(frame, CV_8UC3);
}

// Fraction of the page's outline that falls within the frame, measured in frame pixels: 0.5 when
// half of its projected area is cut off, and 0 when the outline has no area. The intersection
// expects a convex outline, which holds while the whole page is in front of the camera.
double ShareInView(const cv::Matx33d& homography, cv::Size page) {
    const auto corners = CornersOf(homography, page);
    std::vector<cv::Point2f> quad(corners.begin(), corners.end());
    const std::vector<cv::Point2f> view = {{0, 0}, {FRAME_WIDTH, 0}, {FRAME_WIDTH, FRAME_HEIGHT}, {0, FRAME_HEIGHT}};
    std::vector<cv::Point2f> common;
    const double area = std::abs(cv::contourArea(quad));
    return area > 0 ? cv::intersectConvexConvex(quad, view, common) / area : 0;
}

namespace {

/// Soft, blotchy shading in [1 - depth, 1 + depth]: coarse noise, smoothed.
cv::Mat Blotches(cv::Size size, double scale, double depth, cv::RNG& random) {
    // Each coarse value spreads over about `scale` pixels: 640 by 480 at scale 40 starts from 16
    // by 12 values. At least two each way are kept, so that there is something to interpolate
    // between.
    cv::Mat coarse(std::max(2, static_cast<int>(size.height / scale)),
                   std::max(2, static_cast<int>(size.width / scale)), CV_32F);
    random.fill(coarse, cv::RNG::UNIFORM, 1 - depth, 1 + depth);
    cv::Mat fine;
    cv::resize(coarse, fine, size, 0, 0, cv::INTER_CUBIC);
    return fine;
}

/// Paints `colour` where `mask` is set, shaded by `shade` (one float a pixel) and with fine grain.
void Paint(cv::Mat& frame, const cv::Mat& mask, cv::Scalar colour, const cv::Mat& shade, cv::RNG& random) {
    cv::Mat grain(frame.size(), CV_32F);
    // One grain value serves all three channels of a pixel, so the grain varies brightness and not
    // hue.
    random.fill(grain, cv::RNG::NORMAL, 0, 6);
    for (int y = 0; y < frame.rows; ++y) {
        const uint8_t* m = mask.ptr<uint8_t>(y);
        const float* s = shade.ptr<float>(y);
        const float* g = grain.ptr<float>(y);
        auto* p = frame.ptr<cv::Vec3b>(y);
        for (int x = 0; x < frame.cols; ++x) {
            if (!m[x]) continue;
            const float a = m[x] / 255.0f;
            for (int c = 0; c < 3; ++c) {
                const float value = static_cast<float>(colour[c]) * s[x] + g[x];
                p[x][c] = cv::saturate_cast<uint8_t>(p[x][c] * (1 - a) + value * a);
            }
        }
    }
}

// The point `length` away from `from`. Angles are in radians and turn clockwise on screen, since y
// grows downwards.
cv::Point2d Along(cv::Point2d from, double angle, double length) {
    return from + length * cv::Point2d(std::cos(angle), std::sin(angle));
}

/// A hand reaching in from outside the frame towards `tip`, its fingers spread, in skin with creases and shading.
void DrawHand(cv::Mat& frame, cv::Point2d tip, double size, cv::RNG& random) {
    cv::Mat mask(frame.size(), CV_8U, cv::Scalar(0));
    const double angle = random.uniform(0.0, 2 * CV_PI);  // the direction the fingers point to
    // The palm lies 0.55 of the size behind `tip`. Fingers start 0.22 from it and run 0.35 to 0.5
    // further, so their ends come out near or a little past `tip`.
    const cv::Point2d palm = Along(tip, angle + CV_PI, size * 0.55);
    cv::ellipse(mask, palm, cv::Size2d(size * 0.32, size * 0.28), angle * 180 / CV_PI, 0, 360, 255, cv::FILLED,
                cv::LINE_AA);
    // The forearm, to the edge of the frame and beyond.
    cv::line(mask, palm, Along(palm, angle + CV_PI, size * 4), 255, static_cast<int>(size * 0.45), cv::LINE_AA);
    for (int finger = 0; finger < 4; ++finger) {
        // `finger - 1.5` runs through -1.5, -0.5, 0.5 and 1.5, which fans the four fingers evenly
        // to both sides of the hand's direction.
        const double spread = angle + (finger - 1.5) * random.uniform(0.12, 0.25);
        const cv::Point2d base = Along(palm, angle + (finger - 1.5) * 0.35, size * 0.22);
        cv::line(mask, base, Along(base, spread, size * random.uniform(0.35, 0.5)), 255,
                 std::max(3, static_cast<int>(size * 0.1)), cv::LINE_AA);
    }
    // The thumb, set off to one side by 1.2 radians.
    cv::line(mask, palm, Along(palm, angle - 1.2, size * 0.45), 255, std::max(3, static_cast<int>(size * 0.12)),
             cv::LINE_AA);
    cv::Mat shade = Blotches(frame.size(), std::max(4.0, size / 6), 0.12, random);
    // Knuckle creases and the shadow of the fingers' edges.
    for (int crease = 0; crease < 6; ++crease) {
        const cv::Point2d at = Along(palm, angle + random.uniform(-0.8, 0.8), size * random.uniform(0.1, 0.5));
        // Overwrites the shading with 0.75, which leaves the skin a quarter darker along the
        // crease.
        cv::line(shade, at, Along(at, angle + CV_PI / 2, size * 0.12), 0.75, 2, cv::LINE_AA);
    }
    const cv::Scalar skin(random.uniform(170, 235), random.uniform(115, 175), random.uniform(85, 140));
    // Gives the outline partial coverage, which Paint turns into a soft edge.
    cv::GaussianBlur(mask, mask, {0, 0}, 1.2);
    Paint(frame, mask, skin, shade, random);
}

/// A toy brick seen from above: a coloured block with its studs, lit from one side.
void DrawBrick(cv::Mat& frame, cv::Point2d at, double size, cv::RNG& random) {
    cv::Mat mask(frame.size(), CV_8U, cv::Scalar(0));
    const cv::RotatedRect box(at,
                              cv::Size2f(static_cast<float>(size), static_cast<float>(size * random.uniform(0.5, 1.0))),
                              static_cast<float>(random.uniform(0, 180)));
    cv::Point2f corners[4];
    box.points(corners);
    std::vector<cv::Point> polygon(corners, corners + 4);
    cv::fillConvexPoly(mask, polygon, 255, cv::LINE_AA);
    cv::Mat shade = Blotches(frame.size(), std::max(4.0, size / 4), 0.05, random);
    const double radius = size / 10;
    for (int i = 0; i < 8; ++i) {
        const cv::Point2d stud(at.x + random.uniform(-size / 3, size / 3), at.y + random.uniform(-size / 5, size / 5));
        // Each stud is a lighter disc, then a darker ring shifted down and to the right as its
        // shadow. Studs may stray past the block, but Paint shows only what lies under the mask.
        cv::circle(shade, stud, static_cast<int>(radius), 1.25, cv::FILLED, cv::LINE_AA);
        cv::circle(shade, stud + cv::Point2d(radius * 0.3, radius * 0.3), static_cast<int>(radius), 0.7, 2,
                   cv::LINE_AA);
    }
    const cv::Scalar colours[] = {{220, 30, 30}, {30, 90, 210}, {250, 200, 20}, {40, 160, 60}, {240, 240, 240}};
    Paint(frame, mask, colours[random.uniform(0, 5)], shade, random);
}

/// A mug seen from above and a little aside: a round rim and a body with stripes or dots.
void DrawMug(cv::Mat& frame, cv::Point2d at, double size, cv::RNG& random) {
    cv::Mat mask(frame.size(), CV_8U, cv::Scalar(0));
    cv::circle(mask, at, static_cast<int>(size / 2), 255, cv::FILLED, cv::LINE_AA);
    cv::Mat shade(frame.size(), CV_32F, cv::Scalar(1));
    const bool stripes = random.uniform(0, 2) == 0;
    // The floor of 4 keeps the pattern visible on small mugs and also keeps the loops moving
    // forward.
    const int step = std::max(4, static_cast<int>(size / 8));
    // The pattern fills a square much larger than the mug, and the round mask cuts it to shape.
    for (int i = -static_cast<int>(size); i < size; i += step) {
        if (stripes) {
            cv::line(shade, {static_cast<int>(at.x) - static_cast<int>(size), static_cast<int>(at.y) + i},
                     {static_cast<int>(at.x) + static_cast<int>(size), static_cast<int>(at.y) + i + step}, 0.45,
                     std::max(2, step / 3), cv::LINE_AA);
        } else {
            for (int j = -static_cast<int>(size); j < size; j += step) {
                cv::circle(shade, {static_cast<int>(at.x) + j, static_cast<int>(at.y) + i}, std::max(1, step / 4), 0.4,
                           cv::FILLED, cv::LINE_AA);
            }
        }
    }
    // The dark drink inside the rim.
    cv::circle(shade, at, static_cast<int>(size * 0.38), 0.25, cv::FILLED, cv::LINE_AA);
    const cv::Scalar colour(random.uniform(120, 255), random.uniform(120, 255), random.uniform(120, 255));
    Paint(frame, mask, colour, shade, random);
}

}  // namespace

// Lays things over the page until at least `share` of its visible pixels have changed, or twelve
// things are drawn. The last thing can overshoot the share, and twelve may fall short of it. A
// share of 0 draws nothing.
void Cover(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, double share, cv::RNG& random) {
    cv::Mat onPage;
    cv::warpPerspective(cv::Mat(page, CV_8U, cv::Scalar(255)), onPage, homography, frame.size(), cv::INTER_NEAREST);
    const double inView = cv::countNonZero(onPage);
    // With fewer pixels there is too little page to cover. The limit also makes `pageSize` at
    // least 10 and a hand at least 3.5, so the forearm's stroke keeps the width of one pixel that
    // cv::line needs.
    if (inView < 100) return;
    std::vector<cv::Point> pagePoints;
    cv::findNonZero(onPage, pagePoints);
    const double pageSize = std::sqrt(inView);
    const cv::Mat before = frame.clone();
    for (int thing = 0; thing < 12; ++thing) {
        cv::Mat changed;
        // Coverage is measured by comparing with the frame as it was on entry, so overlapping
        // things count once. The comparison runs on single channels and gives 255 where they
        // differ.
        cv::compare(frame.reshape(1), before.reshape(1), changed, cv::CMP_NE);
        changed = changed.reshape(3);
        cv::Mat covered;
        // Adds the three channel flags with saturation, so a pixel counts as covered if any one
        // channel changed.
        cv::transform(changed, covered, cv::Matx13f(1, 1, 1));
        covered.convertTo(covered, CV_8U);
        cv::bitwise_and(covered, onPage, covered);
        // Tested before each drawing: with 10000 page pixels in view and a share of 0.3, the loop
        // stops once 3000 have changed.
        if (cv::countNonZero(covered) >= share * inView) break;
        // Aims at a visible pixel of the page, so that each thing is placed on it rather than
        // elsewhere on the table.
        const cv::Point2d at = pagePoints[random.uniform(0, static_cast<int>(pagePoints.size()))];
        // The first thing is a hand; later ones are picked evenly from the three kinds.
        const int kind = thing == 0 ? 0 : random.uniform(0, 3);
        if (kind == 0) {
            DrawHand(frame, at, pageSize * random.uniform(0.35, 0.6), random);
        } else if (kind == 1) {
            DrawBrick(frame, at, pageSize * random.uniform(0.12, 0.25), random);
        } else {
            DrawMug(frame, at, pageSize * random.uniform(0.2, 0.35), random);
        }
    }
}

// Adds a soft highlight to the page. The light is drawn in page pixels and warped with the page,
// so it follows the tilt and adds nothing outside the outline.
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
    // The conversion saturates, so sums above 255 become plain white and the print under them is
    // lost.
    frameF.convertTo(frame, CV_8UC3);
}

// Draws the exposure of an ordinary indoor picture. The motion blur fields keep the defaults of
// Exposure, and `jpegQuality` is left to the caller, since Photograph does not read it.
Exposure IndoorExposure(cv::RNG& random) {
    Exposure exposure;
    exposure.gain = random.uniform(0.8, 1.15);
    exposure.vignetting = random.uniform(0.1, 0.4);
    exposure.noise = random.uniform(2.0, 4.5);
    // About one picture in three is out of focus; the lowest value, 0.5, is above the 0.3 at which
    // Photograph starts to blur.
    exposure.defocus = random.uniform(0, 3) == 0 ? random.uniform(0.5, 1.2) : 0;
    exposure.jpegQuality = random.uniform(65, 93);
    return exposure;
}

// Blurs along a straight line of `length` pixels at `angle` degrees. Lengths below one pixel leave
// the frame as it is.
void MotionBlur(cv::Mat& frame, double length, double angle) {
    if (length < 1) return;
    // Setting the lowest bit makes the size odd, so that the kernel has a middle pixel and the
    // picture does not shift: 4.2 gives 5, and 6 gives 7.
    const int size = static_cast<int>(std::ceil(length)) | 1;
    cv::Mat kernel(size, size, CV_32F, cv::Scalar(0));
    const cv::Point2d centre(size / 2.0, size / 2.0);
    const cv::Point2d half = length / 2 * cv::Point2d(std::cos(angle * CV_PI / 180), std::sin(angle * CV_PI / 180));
    // Drawn at eight times the size and shrunk, so that the line is smooth at any angle and length.
    cv::Mat fine(size * 8, size * 8, CV_32F, cv::Scalar(0));
    cv::line(fine, (centre - half) * 8, (centre + half) * 8, 1.0, 8, cv::LINE_AA);
    cv::resize(fine, kernel, kernel.size(), 0, 0, cv::INTER_AREA);
    // Weights that sum to one keep the brightness of the picture.
    kernel /= cv::sum(kernel)[0];
    cv::filter2D(frame, frame, -1, kernel, {-1, -1}, 0, cv::BORDER_REFLECT);
}

// Blurs along an arc whose heading turns by `bend` degrees from start to end, while the weight
// goes from 1 to `speedUp`. A `speedUp` above 0 keeps the weights positive, which the division by
// their sum relies on.
void BentMotionBlur(cv::Mat& frame, double length, double angle, double bend, double speedUp) {
    if (length < 1) return;
    // The arc, drawn at eight times the size as short weighted pieces about its middle, then shrunk.
    constexpr int PIECES = 64, FINE = 8;
    std::vector<cv::Point2d> path{{0, 0}};
    for (int i = 0; i < PIECES; ++i) {
        // Uses the heading at the middle of each piece: with angle 0 and a bend of 90, the first
        // piece points to 0.7 degrees and the last to 89.3.
        const double heading = (angle + bend * (i + 0.5) / PIECES) * CV_PI / 180;
        path.push_back(path.back() + length / PIECES * cv::Point2d(std::cos(heading), std::sin(heading)));
    }
    cv::Point2d low = path.front(), high = path.front();
    for (const cv::Point2d& p : path) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // Centring the arc's bounding box in the kernel keeps the blur from moving the picture off to
    // one side.
    const cv::Point2d middle = (low + high) / 2;
    // The two extra pixels leave room for the width of the line: a span of 9.3 gives 10 + 2 = 12,
    // and then 13 to make it odd.
    const int size = (static_cast<int>(std::ceil(std::max(high.x - low.x, high.y - low.y))) + 2) | 1;
    const cv::Point2d centre(size / 2.0, size / 2.0);
    cv::Mat fine(size * FINE, size * FINE, CV_32F, cv::Scalar(0));
    for (int i = 0; i < PIECES; ++i) {
        const double weight = 1 + (speedUp - 1) * (i + 0.5) / PIECES;
        // Each piece gets its own picture and is then added, because drawing straight into `fine`
        // would overwrite the weights of earlier pieces instead of summing them.
        cv::Mat piece(fine.size(), CV_32F, cv::Scalar(0));
        cv::line(piece, (path[i] - middle + centre) * FINE, (path[i + 1] - middle + centre) * FINE, 1.0, FINE,
                 cv::LINE_AA);
        fine += piece * weight;
    }
    cv::Mat kernel;
    cv::resize(fine, kernel, {size, size}, 0, 0, cv::INTER_AREA);
    kernel /= cv::sum(kernel)[0];
    cv::filter2D(frame, frame, -1, kernel, {-1, -1}, 0, cv::BORDER_REFLECT);
}

// Like Glare, but with a spot of random size and a chosen strength, which can be high enough to
// wipe out the print.
void BlownGlare(cv::Mat& frame, const cv::Matx33d& homography, cv::Size page, double strength, cv::RNG& random) {
    cv::Mat light(page, CV_32F, cv::Scalar(0));
    const cv::Point centre(random.uniform(page.width / 6, page.width * 5 / 6),
                           random.uniform(page.height / 6, page.height * 5 / 6));
    const cv::Size axes(static_cast<int>(page.width * random.uniform(0.25, 0.45)),
                        static_cast<int>(page.height * random.uniform(0.15, 0.3)));
    cv::ellipse(light, centre, axes, random.uniform(0, 180), 0, 360, 1.0, cv::FILLED);
    cv::GaussianBlur(light, light, {0, 0}, page.width / 10.0);
    double brightest = 0;
    cv::minMaxLoc(light, nullptr, &brightest);
    // Scales the peak back to 1 after the blur, so `strength` is the number of grey levels added
    // there. At 400, any spot with light above 0.64 turns white whatever lies under it.
    light /= std::max(1e-6, brightest);
    cv::Mat warped;
    cv::warpPerspective(light, warped, homography, frame.size(), cv::INTER_LINEAR);
    cv::Mat frameF;
    frame.convertTo(frameF, CV_32FC3);
    cv::cvtColor(warped, warped, cv::COLOR_GRAY2RGB);
    frameF += warped * strength;
    frameF.convertTo(frame, CV_8UC3);
}

// Turns a drawn scene into a camera picture: gain, clipping, motion blur, defocus, vignetting,
// then noise. The steps work on floats, so rounding to 8 bits happens once, at the end.
void Photograph(cv::Mat& frame, const Exposure& exposure, cv::RNG& random) {
    cv::Mat light;
    frame.convertTo(light, CV_32FC3, exposure.gain);
    cv::min(light, 255.0, light);  // the sensor clips before the lens's blur spreads the light
    // A straight and even path takes the simpler kernel; any bend or change of weight needs the
    // arc.
    if (exposure.blurBend != 0 || exposure.blurSpeedUp != 1) {
        BentMotionBlur(light, exposure.motionBlur, exposure.blurAngle, exposure.blurBend, exposure.blurSpeedUp);
    } else {
        MotionBlur(light, exposure.motionBlur, exposure.blurAngle);
    }
    if (exposure.defocus > 0.3) {
        // Always odd, and wide enough for the disc: a defocus of 1.2 gives a 5 by 5 kernel holding
        // a disc of radius 1.
        const int size = 2 * static_cast<int>(std::ceil(exposure.defocus)) + 1;
        cv::Mat disc(size, size, CV_32F, cv::Scalar(0));
        cv::circle(disc, {size / 2, size / 2}, static_cast<int>(std::lround(exposure.defocus)), 1.0, cv::FILLED,
                   cv::LINE_AA);
        disc /= cv::sum(disc)[0];
        cv::filter2D(light, light, -1, disc, {-1, -1}, 0, cv::BORDER_REFLECT);
    }
    if (exposure.vignetting > 0) {
        cv::Mat falloff(light.size(), CV_32F);
        // `reach` is the squared distance from centre to corner, so light falls by the full
        // `vignetting` at the corners. At 0.4 they keep 0.6 of it, and a point halfway out keeps
        // 0.9.
        const double cx = light.cols / 2.0, cy = light.rows / 2.0, reach = cx * cx + cy * cy;
        for (int y = 0; y < light.rows; ++y) {
            float* row = falloff.ptr<float>(y);
            for (int x = 0; x < light.cols; ++x) {
                row[x] =
                    static_cast<float>(1 - exposure.vignetting * ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / reach);
            }
        }
        cv::cvtColor(falloff, falloff, cv::COLOR_GRAY2RGB);
        light = light.mul(falloff);
    }
    // Shot noise grows with the square root of the light; a short exposure is amplified, and its noise with it.
    const double amplified = std::max(1.0, 1 / std::max(0.1, exposure.gain));
    cv::Mat deviation;
    // Dividing by 128 makes the factor about 1 at mid-grey, so `exposure.noise` reads as the
    // deviation in grey levels there.
    cv::sqrt(light * (1 / 128.0) + 0.15, deviation);
    cv::Mat noise(light.size(), CV_32FC3);
    random.fill(noise, cv::RNG::NORMAL, 0, exposure.noise * std::sqrt(amplified));
    light += noise.mul(deviation);
    light.convertTo(frame, CV_8UC3);
}

}  // namespace KIVO::TrackBench
