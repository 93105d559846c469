/*
 * Paints the things that lie around a page on the table, and the table top itself, and turns them
 * into layers for the camera to draw. Apart from the print, a prop is painted as a float grey
 * picture with a separate coverage mask, then darkened towards its outline and packed into 8 bits.
 * MakeProp picks the painter, and PlaceProp later turns, scales and moves the result onto the
 * plane, so one prop can be placed many times. All randomness comes from the caller's generator,
 * so adding or removing a draw changes whatever is drawn from it afterwards.
 */
#include "camerabench/table_props.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "camerabench/page_art.h"

namespace KIVO::CameraBench {
namespace {

/// Smooth noise of about `grain` pixels, of zero mean and `amplitude` grey levels.
cv::Mat Noise(cv::Size size, double grain, double amplitude, cv::RNG& random) {
    // One random value per grain cell, stretched smoothly to full size: 520 by 760 pixels at grain
    // 40 start as 13 by 19 values. The minimum of 2 keeps the grid usable when the grain is larger
    // than the picture.
    const cv::Size coarse(std::max(2, int(size.width / grain)), std::max(2, int(size.height / grain)));
    cv::Mat small(coarse, CV_32F), big;
    random.fill(small, cv::RNG::NORMAL, 0, amplitude);
    cv::resize(small, big, size, 0, 0, cv::INTER_CUBIC);
    return big;
}

/// Darkens the prop towards its outline, as a rounded thing lit from above looks.
void ShadeEdges(cv::Mat& light, const cv::Mat& alpha, double reach, double depth) {
    // Each covered pixel gets its distance to the nearest uncovered one. The picture's own border
    // does not count as uncovered, so a shape cut off there, like the forearm, is not darkened
    // along the cut.
    cv::Mat inside = alpha > 127, distance;
    cv::distanceTransform(inside, distance, cv::DIST_L2, 3);
    cv::Mat shade = cv::min(distance / reach, 1.0);
    // The factor rises from 1 - depth at the outline to 1 at `reach` pixels inside. With reach 30
    // and depth 0.35, a pixel 15 deep is multiplied by 0.825.
    light = light.mul(1 - depth + depth * shade);
}

/// The prop of grey `light` and outline `alpha`, shaded towards its edges, at `unitsPerPixel`.
Prop ShadedProp(cv::Mat& light, const cv::Mat& alpha, double reach, double depth, double unitsPerPixel) {
    ShadeEdges(light, alpha, reach, depth);
    Prop prop;
    // Rounds and clips to 0..255, so the painters may let noise push the float picture past either
    // end.
    light.convertTo(prop.grey, CV_8U);
    prop.alpha = alpha;
    prop.unitsPerPixel = unitsPerPixel;
    return prop;
}

/// A child's hand, fingers spread, with the forearm running off to one side.
Prop Hand(cv::RNG& random) {
    const int w = 520, h = 760;
    cv::Mat alpha(h, w, CV_8U, cv::Scalar(0));
    const cv::Point palm(w / 2, 330);
    cv::ellipse(alpha, palm, {125, 140}, 0, 0, 360, 255, cv::FILLED, cv::LINE_AA);
    cv::rectangle(alpha, cv::Point(w / 2 - 105, 380), cv::Point(w / 2 + 105, h), 255, cv::FILLED);  // the forearm
    std::vector<std::pair<cv::Point, cv::Point>> fingers;
    const double spread = random.uniform(0.08, 0.22);
    for (int i = 0; i < 4; ++i) {
        // The four fingers fan out evenly around straight up, which is -90 degrees because y runs
        // down. A spread of 0.2 gives offsets of -0.3, -0.1, 0.1 and 0.3 radians.
        const double angle = -M_PI / 2 + (i - 1.5) * spread;
        const double length = (i == 1 || i == 2 ? 190 : 160) * random.uniform(0.9, 1.1);
        const cv::Point base(palm.x + int((i - 1.5) * 62), palm.y - 100);
        const cv::Point tip(base.x + int(length * std::cos(angle)), base.y + int(length * std::sin(angle)));
        cv::line(alpha, base, tip, 255, 52, cv::LINE_AA);
        cv::circle(alpha, tip, 26, 255, cv::FILLED, cv::LINE_AA);
        fingers.push_back({base, tip});
    }
    // The upper bound of an integer draw is excluded, so this is 0 or 1. The thumb just fits
    // either way: its tip at x = 490 with radius 29 ends at 519 in a picture 520 wide.
    const int side = random.uniform(0, 2) ? 1 : -1;  // a left or a right hand
    const cv::Point thumbBase(palm.x + side * 100, palm.y + 30);
    const cv::Point thumbTip(thumbBase.x + side * 130, thumbBase.y - 110);
    cv::line(alpha, thumbBase, thumbTip, 255, 58, cv::LINE_AA);
    cv::circle(alpha, thumbTip, 29, 255, cv::FILLED, cv::LINE_AA);
    // The thumb joins the list so that the loop below gives it creases and a nail too.
    fingers.push_back({thumbBase, thumbTip});

    // Skin: an even tone with blotches and fine pores, creases across the palm and the joints, lighter nails.
    const double tone = random.uniform(110, 200);
    cv::Mat light =
        cv::Mat(h, w, CV_32F, cv::Scalar(tone)) + Noise({w, h}, 40, 10, random) + Noise({w, h}, 3, 6, random);
    for (int i = 0; i < 4; ++i) {
        const cv::Point a(palm.x - 110 + random.uniform(0, 40), palm.y - 40 + i * 35 + random.uniform(-10, 10));
        const cv::Point b(palm.x + 110 - random.uniform(0, 40), a.y + random.uniform(-30, 30));
        cv::line(light, a, (a + b) / 2 + cv::Point(0, 12), tone * 0.7, 3, cv::LINE_AA);
        cv::line(light, (a + b) / 2 + cv::Point(0, 12), b, tone * 0.7, 3, cv::LINE_AA);
    }
    for (const auto& [base, tip] : fingers) {
        for (double along : {0.35, 0.65}) {
            const cv::Point2d at = cv::Point2d(base) + (cv::Point2d(tip) - cv::Point2d(base)) * along;
            // The unit vector along the finger; turned a quarter, it gives the direction of the
            // crease, 40 pixels long across a finger 52 wide.
            const cv::Point2d d = cv::Point2d(tip - base) / cv::norm(tip - base);
            const cv::Point2d n(-d.y, d.x);
            cv::line(light, at - n * 20, at + n * 20, tone * 0.75, 2, cv::LINE_AA);
        }
        // The nail sits 6 pixels back from the tip. Adding 90 degrees lays its longer half axis,
        // 15, along the finger: one pointing straight up has angle -90, which leaves the ellipse
        // unturned.
        const cv::Point2d d = cv::Point2d(tip - base) / cv::norm(tip - base);
        cv::ellipse(light, cv::Point2d(tip) - d * 6, {11, 15}, std::atan2(d.y, d.x) * 180 / M_PI + 90, 0, 360,
                    std::min(250.0, tone * 1.25), cv::FILLED, cv::LINE_AA);
    }
    return ShadedProp(light, alpha, 30, 0.35,
                      random.uniform(0.02, 0.028));  // a hand some 11 to 14 units long without the arm
}

// Two to four bricks thrown down at random, later ones covering earlier ones. Gaps between them
// stay uncovered, so the table shows through. Shading follows the outline of the whole heap, so
// seams where bricks overlap are not darkened.
Prop Blocks(cv::RNG& random) {
    const int w = 420, h = 300;
    cv::Mat alpha(h, w, CV_8U, cv::Scalar(0)), light(h, w, CV_32F, cv::Scalar(0));
    for (int i = 0, count = random.uniform(2, 5); i < count; ++i) {
        const int bw = random.uniform(2, 5) * 50, bh = 100;
        const cv::Point at(random.uniform(0, w - bw), random.uniform(0, h - bh));
        const double tone = random.uniform(30, 230);
        cv::Mat block(h, w, CV_8U, cv::Scalar(0));
        cv::rectangle(block, cv::Rect(at, cv::Size(bw, bh)), 255, cv::FILLED);
        light.setTo(tone, block);
        alpha.setTo(255, block);
        // One column of studs per 50 pixels in two rows, so a brick 200 wide gets eight. A dark
        // disc, a lighter one shifted up and left and a small glint make each stud look raised.
        for (int s = 0; s < bw / 50; ++s) {  // studs, lit from the top left
            for (int r = 0; r < 2; ++r) {
                const cv::Point c(at.x + 25 + s * 50, at.y + 25 + r * 50);
                cv::circle(light, c, 16, std::max(0.0, tone - 40), cv::FILLED, cv::LINE_AA);
                cv::circle(light, c - cv::Point(2, 2), 14, std::min(255.0, tone + 25), cv::FILLED, cv::LINE_AA);
                cv::circle(light, c - cv::Point(6, 6), 4, 255, cv::FILLED, cv::LINE_AA);
            }
        }
    }
    light += Noise({w, h}, 4, 3, random);
    return ShadedProp(light, alpha, 6, 0.3,
                      0.016 * random.uniform(0.8, 1.3));  // a block of four studs is some 3 units long
}

// Overlapping discs form the outline: head, ears, body, arms and legs. The face is painted after
// the fur so that eyes, muzzle and nose stay smooth, and the nose after the muzzle that it lies
// on.
Prop Teddy(cv::RNG& random) {
    const int w = 360, h = 440;
    cv::Mat alpha(h, w, CV_8U, cv::Scalar(0));
    const auto blob = [&](cv::Point c, int r) { cv::circle(alpha, c, r, 255, cv::FILLED, cv::LINE_AA); };
    blob({180, 130}, 95);
    blob({100, 55}, 40);
    blob({260, 55}, 40);
    blob({180, 320}, 115);
    blob({60, 270}, 45);
    blob({300, 270}, 45);
    blob({100, 400}, 40);
    blob({260, 400}, 40);
    const double tone = random.uniform(60, 200);
    // Fur: fine streaks along a random direction over a coarse mottle.
    cv::Mat fur(h, w, CV_32F);
    random.fill(fur, cv::RNG::NORMAL, 0, 30);
    const double angle = random.uniform(0.0, M_PI);
    // A short line as a kernel averages the noise along one direction only, which leaves streaks.
    // At angle 0 it covers nine pixels of 1/9 and lowers the deviation from 30 to about 10.
    // Slanted lines may cover fewer pixels and sum to less than one, which does not shift the tone
    // because the noise has zero mean.
    cv::Mat kernel = cv::Mat::zeros(9, 9, CV_32F);
    cv::line(kernel, {4 - int(4 * std::cos(angle)), 4 - int(4 * std::sin(angle))},
             {4 + int(4 * std::cos(angle)), 4 + int(4 * std::sin(angle))}, 1.0 / 9);
    cv::filter2D(fur, fur, -1, kernel);
    cv::Mat light = cv::Mat(h, w, CV_32F, cv::Scalar(tone)) + fur + Noise({w, h}, 30, 12, random);
    for (int side : {-1, 1}) cv::circle(light, {180 + side * 35, 110}, 11, 15, cv::FILLED, cv::LINE_AA);
    cv::ellipse(light, cv::Point(180, 165), {38, 28}, 0, 0, 360, std::min(250.0, tone + 50), cv::FILLED, cv::LINE_AA);
    cv::circle(light, {180, 155}, 10, 20, cv::FILLED, cv::LINE_AA);
    return ShadedProp(light, alpha, 25, 0.4, 0.025 * random.uniform(0.8, 1.2));
}

Prop Car(cv::RNG& random) {
    const int w = 460, h = 240;
    cv::Mat alpha(h, w, CV_8U, cv::Scalar(0)), light(h, w, CV_32F, cv::Scalar(0));
    const double tone = random.uniform(40, 220);
    cv::rectangle(alpha, cv::Rect(30, 20, 400, 200), 255, cv::FILLED);
    // The mask holds only the body at this point. The wheels are added to mask and picture
    // afterwards and reach 20 pixels beyond the body on both sides.
    light.setTo(tone, alpha);
    for (int x : {40, 380}) {
        for (int y : {0, 200}) {  // wheels seen from above, with treads
            cv::rectangle(alpha, cv::Rect(x, y, 50, 40), 255, cv::FILLED);
            cv::rectangle(light, cv::Rect(x, y, 50, 40), 25, cv::FILLED);
            for (int t = x + 4; t < x + 50; t += 9) cv::line(light, {t, y}, {t, y + 40}, 70, 2);
        }
    }
    cv::rectangle(light, cv::Rect(150, 45, 170, 150), std::min(255.0, tone + 40), cv::FILLED);  // the roof
    cv::rectangle(light, cv::Rect(120, 45, 28, 150), 60, cv::FILLED);                           // the windscreen
    cv::circle(light, {415, 50}, 12, 250, cv::FILLED, cv::LINE_AA);
    cv::circle(light, {415, 190}, 12, 250, cv::FILLED, cv::LINE_AA);
    light += Noise({w, h}, 5, 4, random);
    return ShadedProp(light, alpha, 10, 0.3, 0.022 * random.uniform(0.8, 1.2));
}

/// A mug seen from above and a little aside: its rim, the dark tea, the handle and a printed pattern on its side.
Prop Mug(cv::RNG& random) {
    const int w = 420, h = 360;
    cv::Mat alpha(h, w, CV_8U, cv::Scalar(0)), light(h, w, CV_32F, cv::Scalar(0));
    const double tone = random.uniform(120, 240);
    cv::rectangle(alpha, cv::Rect(40, 90, 280, 200), 255, cv::FILLED);
    cv::ellipse(alpha, cv::Point(180, 290), {140, 50}, 0, 0, 360, 255, cv::FILLED, cv::LINE_AA);
    cv::ellipse(alpha, cv::Point(180, 90), {140, 60}, 0, 0, 360, 255, cv::FILLED, cv::LINE_AA);
    // Only the right half of the ellipse is stroked, so the opening between handle and mug stays
    // uncovered and shows what lies beneath.
    cv::ellipse(alpha, cv::Point(330, 190), {70, 80}, 0, -90, 90, 255, 28, cv::LINE_AA);
    light.setTo(tone, alpha);
    const int pattern = random.uniform(0, 3);
    // Position and ink are drawn on every pass whatever the pattern. Dots and flowers use both,
    // while the eight stripes have fixed places and take only the ink.
    for (int i = 0; i < 40; ++i) {
        const cv::Point at(random.uniform(50, 310), random.uniform(150, 320));
        const double ink = random.uniform(0, 2) ? 30 : 90;
        if (pattern == 0) cv::circle(light, at, random.uniform(6, 16), ink, cv::FILLED, cv::LINE_AA);
        if (pattern == 1 && i < 8) cv::line(light, {40, 150 + i * 20}, {320, 160 + i * 20}, ink, 7, cv::LINE_AA);
        if (pattern == 2) {
            for (int p = 0; p < 5; ++p) {  // little flowers
                const double a = p * 2 * M_PI / 5;
                cv::circle(light, at + cv::Point(int(9 * std::cos(a)), int(9 * std::sin(a))), 6, ink, cv::FILLED);
            }
        }
    }
    // Clears ink that ran past the outline. Layer shrinks grey and coverage separately, so hidden
    // grey next to the outline would otherwise mix into the visible edge. The rim and tea come
    // after this and cover ink that strayed over the opening.
    light.setTo(0, alpha == 0);
    cv::ellipse(light, cv::Point(180, 90), {140, 60}, 0, 0, 360, std::min(255.0, tone + 15), cv::FILLED, cv::LINE_AA);
    cv::ellipse(light, cv::Point(180, 92), {122, 48}, 0, 0, 360, 45, cv::FILLED, cv::LINE_AA);
    cv::ellipse(light, cv::Point(150, 80), {40, 10}, -10, 0, 360, 200, cv::FILLED, cv::LINE_AA);  // a reflection
    light += Noise({w, h}, 3, 3, random);
    return ShadedProp(light, alpha, 15, 0.35, 0.028 * random.uniform(0.9, 1.1));
}

// A flat photograph, upright or lying, with full coverage and no edge shading. Its longer side is
// 600 pixels, or 12 to 21 units.
Prop Print(const PhotoShelf& photos, cv::RNG& random) {
    const cv::Size size = random.uniform(0, 2) ? cv::Size(600, 420) : cv::Size(420, 600);
    Prop prop;
    prop.grey = photos.Crop(size, random);
    // The stroke is centred on the picture's edge, so only about half of its 18 pixels show. It is
    // painted straight into the Mat that Crop returned, which therefore must not share pixels with
    // the shelf.
    cv::rectangle(prop.grey, cv::Rect({0, 0}, size), 245, 18);  // the white margin of a print
    prop.alpha = cv::Mat(size, CV_8U, cv::Scalar(255));
    prop.unitsPerPixel = random.uniform(0.02, 0.035);
    return prop;
}

}  // namespace

Prop MakeProp(PropKind kind, const PhotoShelf& photos, cv::RNG& random) {
    switch (kind) {
        case PropKind::Hand: return Hand(random);
        case PropKind::Blocks: return Blocks(random);
        case PropKind::Teddy: return Teddy(random);
        case PropKind::Car: return Car(random);
        case PropKind::Mug: return Mug(random);
        case PropKind::Print: return Print(photos, random);
    }
    // Reached only when `kind` matches none of the cases above.
    return Blocks(random);
}

// Places the picture's middle on `centre`, turned by `angle` degrees, clockwise as seen with y
// running down. The layer's finest level shares its pixels with the prop, so painting on the prop
// afterwards would change that level but not the shrunk ones.
Layer PlaceProp(const Prop& prop, cv::Point2d centre, double angle) {
    const double a = angle * M_PI / 180, s = prop.unitsPerPixel;
    const double c = std::cos(a) * s, n = std::sin(a) * s;
    const double hx = prop.grey.cols / 2.0, hy = prop.grey.rows / 2.0;
    // Subtracting the turned and scaled half size keeps the middle fixed. For 600 by 420 pixels at
    // 0.02 units and 90 degrees, the top left corner lands at centre + (4.2, -6).
    const cv::Matx33d toPlane(c, -n, centre.x - (c * hx - n * hy), n, c, centre.y - (n * hx + c * hy), 0, 0, 1);
    return Layer(prop.grey, prop.alpha, toPlane);
}

// Paints one of four table tops, equally likely. The layer covers the whole plane in front of the
// camera, so it has to come before the page and props in the list given to Capture.
Layer MakeTable(cv::RNG& random) {
    constexpr int SIDE = 1024;
    cv::Mat light(SIDE, SIDE, CV_32F);
    const int kind = random.uniform(0, 4);
    if (kind == 0) {  // wood: grain along x that wavers
        // Moves the grain lines up and down by some 25 pixels, slowly along the board. The sine
        // below repeats about every 18 pixels of y, and squaring it makes the bright lines
        // narrower than the dark ones.
        const cv::Mat waver = Noise({SIDE, SIDE}, 120, 25, random);
        const double base = random.uniform(90, 170);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const double v = std::sin((y + waver.at<float>(y, x)) * 0.35) * 0.5 + 0.5;
                light.at<float>(y, x) = float(base + 30 * v * v);
            }
        }
        light += Noise({SIDE, SIDE}, 2, 5, random);
    } else if (kind == 1) {  // a checked cloth with a woven texture
        const int check = random.uniform(24, 64);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                // Two sets of stripes darken by 55 each, which gives 235 where neither falls, 180
                // under one and 125 where they cross.
                light.at<float>(y, x) = float(235 - 55 * ((x / check) % 2) - 55 * ((y / check) % 2));
            }
        }
        light += Noise({SIDE, SIDE}, 1.5, 8, random);
    } else if (kind == 2) {  // dots on a coloured cloth
        light.setTo(random.uniform(80, 200));
        for (int i = 0; i < 600; ++i) {
            cv::circle(light, {random.uniform(0, SIDE), random.uniform(0, SIDE)}, random.uniform(4, 12),
                       random.uniform(0, 255), cv::FILLED, cv::LINE_AA);
        }
        light += Noise({SIDE, SIDE}, 2, 4, random);
    } else {  // laminate, nearly plain
        light = cv::Mat(SIDE, SIDE, CV_32F, cv::Scalar(random.uniform(60, 220))) + Noise({SIDE, SIDE}, 60, 6, random) +
                Noise({SIDE, SIDE}, 2, 2, random);
    }
    cv::Mat grey;
    light.convertTo(grey, CV_8U);
    const double s = 0.06;  // 60 units a side, repeated mirrored
    // Pixel (512, 512) lands on the plane's origin. Mirrored repetition joins the picture to
    // itself at its edges, so the patterns above need not match from side to side. For an endless
    // layer Draw tests the horizon instead of reading the coverage, so none is given.
    return Layer(grey, {}, {s, 0, -SIDE * s / 2, 0, s, -SIDE * s / 2, 0, 0, 1}, true);
}

}  // namespace KIVO::CameraBench
