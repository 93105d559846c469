// Makes the tracking benchmark: a catalogue of pages cut from photographs, pages of another edition with the same
// furniture, still frames of the pages on a cluttered table in many conditions, and video sequences, each with the
// corners of every page shown. The frames are taken as a phone's camera takes them: smeared along the motion,
// out of focus, dim or glaring, with vignetting, noise and JPEG; things on the table cover the page; pages lie far
// or close, turned any way and tilted. Everything comes from a fixed seed, so two runs make the same files.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

#include "base/files.h"
#include "engine/render/image.h"
#include "trackbench/catalogue_pages.h"
#include "trackbench/table_scene.h"

namespace KIVO::TrackBench {
namespace {

namespace fs = std::filesystem;

constexpr int OTHER_EDITION = 2;

void WritePicture(const fs::path& file, const cv::Mat& rgb, int jpegQuality = 88) {
    Image picture(rgb.cols, rgb.rows);
    cv::Mat rgba(rgb.rows, rgb.cols, CV_8UC4, picture.Data());
    cv::cvtColor(rgb, rgba, cv::COLOR_RGB2RGBA);
    WriteFileAtomically(file, file.extension() == ".png" ? picture.EncodePng() : picture.EncodeJpeg(jpegQuality));
}

std::string TruthOf(const std::vector<Shown>& shown) {
    std::string pages;
    for (const Shown& page : shown) {
        if (!pages.empty()) pages += ',';
        const auto& c = page.corners;
        pages += fmt::format(
            R"({{"name":"{}","corners":[[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}]]}})", page.name,
            c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
    }
    return "[" + pages + "]";
}

struct Catalogue {
    std::vector<cv::Mat> photos;
    std::vector<cv::Mat> pages;  ///< by page number
    std::vector<cv::Mat> others;
};

/// A placement of one page, `height` pixels tall, tilted by up to `maxTilt` degrees and turned any way about the view.
Placement Upright(cv::RNG& random, double height, double maxTilt = 20) {
    Placement placement;
    placement.tilt = random.uniform(0.0, maxTilt);
    placement.azimuth = random.uniform(0.0, 360.0);
    placement.roll = random.uniform(-180.0, 180.0);
    placement.depth = DepthForHeight(height);
    placement.centre = {FRAME_WIDTH / 2.0 + random.uniform(-150.0, 150.0),
                        FRAME_HEIGHT / 2.0 + random.uniform(-40.0, 40.0)};
    return placement;
}

struct Still {
    std::string category;
    cv::Mat frame;
    std::vector<Shown> shown;
    int jpegQuality = 88;
    std::string camera;  ///< for the harder stills, what the camera did, as JSON members
};

/// Slides the page about until about `share` of it is in view.
cv::Matx33d SlideIntoView(Placement& placement, cv::Size size, double share, cv::RNG& random) {
    cv::Matx33d homography = PageHomography(placement, size);
    for (int tries = 0; tries < 400 && std::abs(ShareInView(homography, size) - share) > 0.05; ++tries) {
        placement.centre = {random.uniform(-300.0, 1580.0), random.uniform(-400.0, 1120.0)};
        homography = PageHomography(placement, size);
    }
    return homography;
}

Still MakeStill(const Catalogue& catalogue, const std::string& category, cv::RNG& random) {
    Still still{category, MakeTable(catalogue.photos, random), {}};
    Exposure exposure = IndoorExposure(random);
    const cv::Size size(PAGE_WIDTH, PAGE_HEIGHT);
    const auto finish = [&] {
        Photograph(still.frame, exposure, random);
        still.jpegQuality = exposure.jpegQuality;
        return still;
    };
    if (category == "none") return finish();
    if (category == "spread") {
        const int left = 2 * random.uniform(0, static_cast<int>(catalogue.pages.size()) / 2);
        Placement placement = Upright(random, random.uniform(330.0, 420.0), 25);
        placement.centre.x = FRAME_WIDTH / 2.0 + random.uniform(-60.0, 60.0);
        // A spread lies on the table before the child, so it is turned less than a single page may be.
        placement.roll = random.uniform(-40.0, 40.0);
        for (int column = 0; column < 2; ++column) {
            const auto homography = PageHomography(placement, size, 2, column);
            DrawPage(still.frame, catalogue.pages[left + column], homography);
            still.shown.push_back({std::to_string(left + column), CornersOf(homography, size)});
        }
        return finish();
    }
    int number = random.uniform(0, static_cast<int>(catalogue.pages.size()));
    if (category == "plain texture") {
        while (!IsPlainPage(number)) number = random.uniform(0, static_cast<int>(catalogue.pages.size()));
    }
    Placement placement = Upright(random, random.uniform(430.0, 620.0));
    if (category == "tilted") {
        placement.tilt = random.uniform(45.0, 60.0);
        placement.depth = DepthForHeight(random.uniform(420.0, 560.0));
    } else if (category == "far") {
        placement.depth = DepthForHeight(FRAME_HEIGHT / 4.0 * random.uniform(0.95, 1.05));
        placement.centre = {random.uniform(200.0, 1080.0), random.uniform(140.0, 580.0)};
    } else if (category == "near") {
        placement.tilt = random.uniform(0.0, 20.0);
        placement.depth = DepthForHeight(FRAME_HEIGHT * random.uniform(1.2, 2.5));
    }
    const cv::Matx33d homography =
        category == "near" ? SlideIntoView(placement, size, 0.5, random) : PageHomography(placement, size);
    const bool other = category == "other edition";
    DrawPage(still.frame, other ? catalogue.others[number % catalogue.others.size()] : catalogue.pages[number],
             homography);
    if (!other) still.shown.push_back({std::to_string(number), CornersOf(homography, size)});
    if (category == "covered") Cover(still.frame, homography, size, random.uniform(0.2, 0.4), random);
    if (category == "glaring") {
        Glare(still.frame, homography, size, random);
        exposure.gain = random.uniform(1.3, 2.0);
    }
    if (category == "dim") exposure.gain = random.uniform(0.15, 0.35);
    if (category == "blurred") {
        exposure.motionBlur = random.uniform(8.0, 25.0);
        exposure.blurAngle = random.uniform(0.0, 180.0);
    }
    if (category == "defocused") exposure.defocus = random.uniform(2.0, 5.0);
    return finish();
}

/// What the camera did to a harder still, as JSON members of its truth: the smear's length, direction, bend and
/// speeding up, the defocus, the gain and the share of the page that came out white.
std::string CameraOf(const Exposure& exposure, double clipped) {
    return fmt::format(R"(,"smear":[{:.1f},{:.0f},{:.0f},{:.2f}],"defocus":{:.2f},"gain":{:.2f},"clipped":{:.3f})",
                       exposure.motionBlur, exposure.blurAngle, exposure.blurBend, exposure.blurSpeedUp,
                       exposure.defocus, exposure.gain, clipped);
}

/// A still harder than the first ones of its kind: a page of any size from a third of the frame's height up, smeared
/// along a bent path by a hand that speeds up, far out of focus, or blown out by a wide glare.
Still MakeHardStill(const Catalogue& catalogue, const std::string& category, cv::RNG& random) {
    Still still{category, MakeTable(catalogue.photos, random), {}};
    Exposure exposure = IndoorExposure(random);
    const cv::Size size(PAGE_WIDTH, PAGE_HEIGHT);
    const int number = random.uniform(0, static_cast<int>(catalogue.pages.size()));
    const cv::Matx33d homography = PageHomography(Upright(random, random.uniform(250.0, 620.0), 30), size);
    DrawPage(still.frame, catalogue.pages[number], homography);
    still.shown.push_back({std::to_string(number), CornersOf(homography, size)});
    if (category == "blurred bent") {
        exposure.motionBlur = random.uniform(12.0, 25.0);
        exposure.blurAngle = random.uniform(0.0, 360.0);
        exposure.blurBend = random.uniform(-90.0, 90.0);
        exposure.blurSpeedUp = random.uniform(1.0, 3.0);
    } else if (category == "defocused deep") {
        exposure.defocus = random.uniform(3.5, 7.0);
    } else if (category == "blown out") {
        BlownGlare(still.frame, homography, size, random.uniform(200.0, 320.0), random);
        exposure.gain = random.uniform(1.4, 2.4);
    }
    Photograph(still.frame, exposure, random);
    still.jpegQuality = exposure.jpegQuality;
    // The share of the page that came out white, clipped in every channel.
    std::vector<cv::Point> quad;
    for (const cv::Point2d& corner : CornersOf(homography, size)) quad.emplace_back(corner);
    cv::Mat onPage(still.frame.size(), CV_8U, cv::Scalar(0)), white;
    cv::fillConvexPoly(onPage, quad, cv::Scalar(255));
    cv::inRange(still.frame, cv::Scalar(250, 250, 250), cv::Scalar(255, 255, 255), white);
    const double clipped = cv::countNonZero(white & onPage) / std::max(1.0, double(cv::countNonZero(onPage)));
    still.camera = CameraOf(exposure, clipped);
    return still;
}

/// A page a quarter of the frame's height as a phone's camera takes it there: out of focus, as the lens focuses on
/// the nearer table ("far soft", a disc of radius 1.5 to 3.5), or in dim light, its noise amplified ("far dim", a
/// sixth to a third of the light, half of them also a little soft), tilted by up to 35 degrees.
Still MakeFarStill(const Catalogue& catalogue, const std::string& category, cv::RNG& random) {
    Still still{category, MakeTable(catalogue.photos, random), {}};
    Exposure exposure = IndoorExposure(random);
    const cv::Size size(PAGE_WIDTH, PAGE_HEIGHT);
    const int number = random.uniform(0, static_cast<int>(catalogue.pages.size()));
    Placement placement = Upright(random, FRAME_HEIGHT / 4.0 * random.uniform(0.9, 1.1), 35);
    placement.centre = {random.uniform(200.0, 1080.0), random.uniform(140.0, 580.0)};
    const cv::Matx33d homography = PageHomography(placement, size);
    DrawPage(still.frame, catalogue.pages[number], homography);
    still.shown.push_back({std::to_string(number), CornersOf(homography, size)});
    exposure.noise = random.uniform(3.0, 5.5);
    if (category == "far soft") {
        exposure.defocus = random.uniform(1.5, 3.5);
    } else if (category == "far dim") {
        exposure.gain = random.uniform(0.15, 0.35);
        exposure.defocus = random.uniform(0, 2) == 0 ? random.uniform(0.5, 1.5) : 0;
    }
    Photograph(still.frame, exposure, random);
    still.jpegQuality = exposure.jpegQuality;
    still.camera = CameraOf(exposure, 0);
    return still;
}

void WriteStills(const Catalogue& catalogue, const fs::path& folder, int draw) {
    const std::pair<const char*, int> categories[] = {
        {"plain", 40},     {"tilted", 30}, {"far", 30},          {"near", 30},    {"blurred", 25},
        {"defocused", 15}, {"dim", 15},    {"glaring", 15},      {"covered", 25}, {"plain texture", 15},
        {"spread", 30},    {"none", 20},   {"other edition", 20}};
    cv::RNG random(4242 + 7919 * draw);
    fs::create_directories(folder / "frames");
    std::string truth = "{";
    int index = 0;
    for (const auto& [category, count] : categories) {
        for (int i = 0; i < count; ++i) {
            const Still still = MakeStill(catalogue, category, random);
            const std::string name = fmt::format("{:04}.jpg", ++index);
            WritePicture(folder / "frames" / name, still.frame, still.jpegQuality);
            truth += fmt::format(R"({}"{}":{{"category":"{}","pages":{}}})", index > 1 ? ",\n" : "\n", name, category,
                                 TruthOf(still.shown));
        }
        fmt::print("stills: {} ({} frames)\n", category, count);
    }
    // The harder stills come after the first ones, from a stream of their own, so that those stay as they were.
    const std::pair<const char*, int> harder[] = {{"blurred bent", 20}, {"defocused deep", 20}, {"blown out", 20}};
    cv::RNG hard(6151 + 7919 * draw);
    const auto writeHarder = [&](const std::string& category, int count, const auto& make, cv::RNG& random) {
        for (int i = 0; i < count; ++i) {
            const Still still = make(catalogue, category, random);
            const std::string name = fmt::format("{:04}.jpg", ++index);
            WritePicture(folder / "frames" / name, still.frame, still.jpegQuality);
            truth += fmt::format(R"({}"{}":{{"category":"{}","pages":{}{}}})", ",\n", name, category,
                                 TruthOf(still.shown), still.camera);
        }
        fmt::print("stills: {} ({} frames)\n", category, count);
    };
    for (const auto& [category, count] : harder) writeHarder(category, count, MakeHardStill, hard);
    // Then far pages as a phone's camera takes them, from a stream of their own again.
    const std::pair<const char*, int> far[] = {{"far soft", 20}, {"far dim", 20}};
    cv::RNG farther(9337 + 7919 * draw);
    for (const auto& [category, count] : far) writeHarder(category, count, MakeFarStill, farther);
    WriteFileAtomically(folder / "truth.json", truth + "\n}\n");
}

/// How a sequence moves the page before the camera.
enum class Path {
    Wander,  ///< held by hand about one place
    Close,   ///< from two thirds of the frame's height to 2.5 frame heights, half out of view, and back
    Away,    ///< from two thirds of the frame's height to a quarter, and back
    Leave,   ///< out of the view to one side, and back
    Swing,   ///< held by hand, turning about the view and coming nearer and farther as it moves
    Return,  ///< out of the view for a second, back, out to the other side for a second, and back
    Shake,   ///< swung by a hand that also shakes, three times a second, turning and tilting as it shakes
    Depart,  ///< held by hand, swung out of the view and back now and then, turned and nearer or farther each time
    Dart,    ///< held still, then darted to another place, turn, tilt and distance, starting and stopping at once
    Sweep,   ///< swept round and round in wide loops that never slow down, half out of view at their ends, turning
    Phone,   ///< at rest on the table under a phone that moves fast: it comes into view, is lost from it and comes back
};

/// One swing of the camera away from the page and back: the page slides out along `direction` over `out` seconds,
/// stays out for `away`, and slides back over `back`. While it is out of view the hand turns, tilts and comes nearer
/// or goes farther, so that the page comes back otherwise than it left.
struct Departure {
    double start = 0, out = 0, away = 0, back = 0;
    cv::Point2d direction;  ///< pixels: how far the page's centre goes
    double roll = 0, tilt = 0, nearer = 1;
};

/// One dart of the hand: from where the last one left the page, over `length` seconds, to a place `shift` pixels
/// from the view's middle, rolled by `roll` degrees in all, tilted by `tilt` about an axis at `azimuth`, and `height`
/// pixels tall when seen square on.
struct Dart {
    double start = 0, length = 0;
    cv::Point2d shift;
    double roll = 0, tilt = 0, azimuth = 0, height = 480;
};

struct Sequence {
    const char* name;
    int frames;
    double pace, reach;
    bool spread;
    int absentBefore = 0, absentAfter = 0;  ///< frames without the page at the start and the end
    Path path = Path::Wander;
    double exposureTime = 1 / 120.0;  ///< seconds: the motion during it smears the page
    double height = 480;              ///< pixels: how tall the page stands in view at the start

    /// For `Path::Depart` and `Path::Phone`: drawn when the sequence is made.
    std::vector<Departure> departures = {};
    double gain = 0;      ///< the exposure's gain when it is dim or glaring; 0 keeps the one drawn for the room
    bool smears = false;  ///< writes each frame's smear, the farthest a corner moves over the exposure, in its truth

    /// For `Path::Dart`: drawn when the sequence is made.
    std::vector<Dart> darts = {};
};

/// The darts of a hand that holds the phone still for 0.2 to 0.7 seconds at a time and darts between (0.25 to 0.5
/// seconds each, the page's centre moving by up to 330 pixels and its roll by 40 to 120 degrees either way, so that
/// it turns all the way round over the sequence), tilted by up to 60 degrees in all, from a quarter of the frame's
/// height to 1.6 frame heights.
std::vector<Dart> DrawDarts(double duration, double height, cv::RNG& random) {
    std::vector<Dart> darts;
    Dart last;
    last.height = height;
    double t = random.uniform(0.2, 0.5);
    while (true) {
        Dart d;
        d.start = t;
        d.length = random.uniform(0.25, 0.5);
        if (t + d.length + 0.2 > duration) break;
        d.height =
            std::clamp(last.height * std::exp(random.uniform(-0.9, 0.9)), FRAME_HEIGHT / 4.0, FRAME_HEIGHT * 1.6);
        // The larger the page, the nearer the middle it stays, so that a good part of it is in view.
        const double room = std::clamp(1 - d.height / (FRAME_HEIGHT * 2.0), 0.3, 1.0);
        const double angle = random.uniform(0.0, 2 * CV_PI), step = random.uniform(120.0, 330.0);
        d.shift = last.shift + step * cv::Point2d(std::cos(angle), std::sin(angle));
        d.shift.x = std::clamp(d.shift.x, -420 * room, 420 * room);
        d.shift.y = std::clamp(d.shift.y, -220 * room, 220 * room);
        d.roll = last.roll + random.uniform(40.0, 120.0) * (random.uniform(0, 2) ? 1 : -1);
        // On top of the hand's own tilt of up to 15 degrees.
        d.tilt = random.uniform(0.0, 45.0);
        d.azimuth = last.azimuth + random.uniform(-60.0, 60.0);
        darts.push_back(d);
        last = d;
        t += d.length + random.uniform(0.2, 0.7);
    }
    return darts;
}

/// From 0 to 1 over [0, 1] as a hand darts: at full speed within a twentieth of the way, held, and stopped as fast.
double Dash(double x) {
    constexpr double RAMP = 0.05, TOP = 1 / (1 - RAMP);
    x = std::clamp(x, 0.0, 1.0);
    if (x < RAMP) return TOP * x * x / (2 * RAMP);
    if (x > 1 - RAMP) return 1 - TOP * (1 - x) * (1 - x) / (2 * RAMP);
    return TOP * (x - RAMP / 2);
}

/// How far the page's centre goes along `angle` (radians) for the whole page to leave the view, in pixels.
cv::Point2d OutOfView(double angle) {
    const cv::Point2d unit(std::cos(angle), std::sin(angle));
    const double reach = std::min((FRAME_WIDTH / 2.0 + 420) / std::max(1e-3, std::abs(unit.x)),
                                  (FRAME_HEIGHT / 2.0 + 420) / std::max(1e-3, std::abs(unit.y)));
    return unit * reach;
}

/// The departures of a sequence that swings away and back, each to a side of its own: the page leaves within 0.7 to
/// 1.1 seconds, stays out of view for 0.6 to 2.4 seconds and comes back within 0.8 to 1.2 seconds (some 35 to 70
/// pixels a frame as it comes in).
std::vector<Departure> DrawDepartures(double duration, cv::RNG& random) {
    std::vector<Departure> departures;
    double t = random.uniform(0.8, 1.4);
    double nearer = 1;
    while (true) {
        Departure d;
        d.start = t;
        d.out = random.uniform(0.7, 1.1);
        d.away = random.uniform(0.6, 2.4);
        d.back = random.uniform(0.8, 1.2);
        if (t + d.out + d.away + d.back + 0.6 > duration) break;
        d.direction = OutOfView(random.uniform(0.0, 2 * CV_PI));
        d.roll = random.uniform(20.0, 50.0) * (random.uniform(0, 2) ? 1 : -1);
        d.tilt = random.uniform(-15.0, 25.0);
        // Nearer or farther by up to half, the page kept between 0.6 and 1.5 times its first size.
        const double next = std::clamp(nearer * std::exp(random.uniform(-0.45, 0.45)), 0.6, 1.5);
        d.nearer = next / nearer;
        nearer = next;
        departures.push_back(d);
        t += d.out + d.away + d.back + random.uniform(1.0, 1.8);
    }
    return departures;
}

/// The pans of a phone over a page at rest: it starts with the page out of view to a side drawn all round and pans onto
/// it within 2.0 to 2.4 seconds; some two seconds on it pans away to another side within 1.3 to 1.6 seconds, stays off
/// the page for 0.3 to 0.7 seconds and pans back within 1.3 to 1.6, the hand turned by 20 to 50 degrees, tilted and
/// nearer or farther than before.
std::vector<Departure> DrawPans(cv::RNG& random) {
    Departure entry;
    // Already away when the sequence starts, and back from 0.2 to 0.6 seconds on.
    entry.start = -2, entry.out = 1, entry.away = 1 + random.uniform(0.2, 0.6), entry.back = random.uniform(2.0, 2.4);
    const double side = random.uniform(0.0, 2 * CV_PI);
    entry.direction = OutOfView(side);
    Departure again;
    again.start = random.uniform(4.4, 4.8);
    again.out = random.uniform(1.3, 1.6);
    again.away = random.uniform(0.3, 0.7);
    again.back = random.uniform(1.3, 1.6);
    again.direction = OutOfView(side + random.uniform(0.5, 1.5) * CV_PI);
    again.roll = random.uniform(20.0, 50.0) * (random.uniform(0, 2) ? 1 : -1);
    again.tilt = random.uniform(-10.0, 20.0);
    again.nearer = std::exp(random.uniform(-0.2, 0.2));
    return {entry, again};
}

/// From 0 to 1 and back over [start, start + 2 * ramp + hold]: a smooth slide of `ramp` seconds, a stay, and the
/// slide back.
double OutAndBack(double t, double start, double ramp, double hold) {
    const auto ease = [](double x) { return 0.5 - 0.5 * std::cos(CV_PI * std::clamp(x, 0.0, 1.0)); };
    if (t < start + ramp + hold / 2) return ease((t - start) / ramp);
    return 1 - ease((t - start - ramp - hold) / ramp);
}

/// How far a departure has taken the page out at `t`, from 0 to 1.
double Gone(const Departure& d, double t) {
    const auto ease = [](double x) { return 0.5 - 0.5 * std::cos(CV_PI * std::clamp(x, 0.0, 1.0)); };
    const double home = d.start + d.out + d.away;
    return t < home ? ease((t - d.start) / d.out) : 1 - ease((t - home) / d.back);
}

/// For `Path::Phone`: where the phone's pans have taken the page in view, in frame pixels. The phone moves along the
/// table, so that the page and the table move together.
cv::Point2d PhonePan(const Sequence& sequence, double t) {
    cv::Point2d pan;
    for (const Departure& d : sequence.departures) pan += d.direction * Gone(d, t);
    return pan;
}

/// For `Path::Phone`: how a hand turns the phone fast about its own centre at `t`, as a homography of the view: it
/// swings it from side to side by some 110 pixels and up and down by 70, at up to 20 pixels a frame, and rolls it by up
/// to 8 degrees about the view's middle, several times a second.
cv::Matx33d PhoneTurn(double t) {
    constexpr double PACE = 2.5;
    const auto wave = [&](double a, double b, double c) {
        return std::sin(t * PACE * a + c) * 0.6 + std::sin(t * PACE * b + 2 * c) * 0.4;
    };
    const double yaw = std::atan(110 * wave(1.1, 2.3, 0.3) / FOCAL),
                 pitch = std::atan(70 * wave(1.7, 2.9, 1.1) / FOCAL);
    const double roll = 8 * CV_PI / 180 * wave(0.9, 1.9, 2.0);
    const cv::Matx33d aboutY(std::cos(yaw), 0, std::sin(yaw), 0, 1, 0, -std::sin(yaw), 0, std::cos(yaw));
    const cv::Matx33d aboutX(1, 0, 0, 0, std::cos(pitch), -std::sin(pitch), 0, std::sin(pitch), std::cos(pitch));
    const cv::Matx33d aboutAxis(std::cos(roll), -std::sin(roll), 0, std::sin(roll), std::cos(roll), 0, 0, 0, 1);
    const cv::Matx33d camera(FOCAL, 0, FRAME_WIDTH / 2.0, 0, FOCAL, FRAME_HEIGHT / 2.0, 0, 0, 1);
    return camera * aboutAxis * aboutY * aboutX * camera.inv();
}

/// A hand-held camera: the placement wanders by a few sums of slow waves, with a tremble on top; `pace` scales how
/// fast. Along its path the page also comes close, goes away or leaves the view.
Placement Move(Placement base, const Sequence& sequence, double t) {
    const double pace = sequence.pace, reach = sequence.reach;
    const auto wave = [&](double a, double b, double c) {
        return std::sin(t * pace * a + c) * 0.6 + std::sin(t * pace * b + 2 * c) * 0.4;
    };
    const auto tremble = [&](double c) { return std::sin(t * 37 + c) * 0.5 + std::sin(t * 23 + 3 * c) * 0.5; };
    base.centre.x += reach * 60 * wave(1.1, 2.3, 0.3) + (pace > 0 ? 2.5 * tremble(0.4) : 0);
    base.centre.y += reach * 35 * wave(1.7, 2.9, 1.1) + (pace > 0 ? 2.5 * tremble(1.3) : 0);
    base.roll += reach * 4 * wave(0.9, 1.9, 2.0);
    base.tilt += reach * 5 * wave(1.3, 2.1, 0.7);
    base.depth *= 1 + reach * 0.06 * wave(0.7, 1.6, 1.9);
    const double duration = sequence.frames / 30.0;
    const double phase = 0.5 - 0.5 * std::cos(2 * CV_PI * t / duration);  // 0 at the ends, 1 half way
    if (sequence.path == Path::Close) {
        base.depth *= 1 / (1 + phase * (2.5 / (2.0 / 3) - 1));
        base.centre.x += phase * 700;
        base.centre.y += phase * 250;
    } else if (sequence.path == Path::Away) {
        base.depth *= 1 + phase * (2.0 / 3 / 0.25 - 1);
    } else if (sequence.path == Path::Leave) {
        base.centre.x += std::min(1.0, phase * 1.6) * 1400;
    } else if (sequence.path == Path::Swing) {
        base.roll += 14 * wave(0.8, 1.7, 0.2);
        base.depth *= 1 + 0.22 * wave(0.6, 1.3, 2.4);
    } else if (sequence.path == Path::Return) {
        base.centre.x += 1150 * OutAndBack(t, 1.2, 1.0, 1.0);
        base.centre.y -= 850 * OutAndBack(t, 5.0, 1.0, 1.0);
    } else if (sequence.path == Path::Shake) {
        // A shake changes direction several times a second, which a page's last step does not foretell; its pace
        // drifts between 2.5 and 3.5 shakes a second.
        const double shake = 2 * CV_PI * (3 * t + 0.08 * std::sin(t * 1.3));
        base.roll += 14 * wave(0.8, 1.7, 0.2) + 6 * std::sin(shake + 0.5);
        base.tilt += 8 * std::sin(shake * 0.7 + 1.1);
        base.depth *= 1 + 0.2 * wave(0.6, 1.3, 2.4);
        base.centre.x += 22 * std::sin(shake);
        base.centre.y += 16 * std::sin(shake * 1.3 + 0.4);
    } else if (sequence.path == Path::Depart || sequence.path == Path::Phone) {
        // The phone's hand also holds it tilted and brings it nearer and away as it goes; its pans and fast turns
        // come on top, from `PhoneTurn` and `PhonePan`.
        if (sequence.path == Path::Phone) {
            base.tilt += 10 + 8 * wave(0.8, 1.7, 2.2);
            base.depth *= std::exp(0.15 * wave(0.5, 1.2, 0.4));
        }
        const auto ease = [](double x) { return 0.5 - 0.5 * std::cos(CV_PI * std::clamp(x, 0.0, 1.0)); };
        double roll = 0, tilt = 0, nearer = 1;
        for (const Departure& d : sequence.departures) {
            if (sequence.path != Path::Phone) base.centre += d.direction * Gone(d, t);
            // The turn and the change of distance happen while the page is out of view, and stay.
            const double change = ease((t - d.start - d.out * 0.5) / (d.away + d.out * 0.5));
            roll += d.roll * change;
            tilt += d.tilt * change;
            nearer *= std::pow(d.nearer, change);
        }
        base.roll += roll;
        base.tilt = std::clamp(base.tilt + tilt, 0.0, 55.0);
        base.depth /= nearer;
    } else if (sequence.path == Path::Dart) {
        // The darts' roll, tilt and turn of the tilt's axis come on top of the hand's own.
        Dart from;
        from.height = sequence.height;
        double along = 0;
        Dart to = from;
        for (const Dart& d : sequence.darts) {
            if (t < d.start) break;
            from = to;
            to = d;
            along = Dash((t - d.start) / d.length);
        }
        const auto mix = [&](double a, double b) { return a + (b - a) * along; };
        base.centre += from.shift + (to.shift - from.shift) * along;
        base.roll += mix(from.roll, to.roll);
        base.tilt = std::clamp(base.tilt + mix(from.tilt, to.tilt), 0.0, 60.0);
        base.azimuth += mix(from.azimuth, to.azimuth);
        base.depth *= sequence.height / std::exp(mix(std::log(from.height), std::log(to.height)));
    } else if (sequence.path == Path::Sweep) {
        // An ellipse 1200 by 640 pixels wide, once in 3.9 seconds: the centre moves by 17 to 32 pixels a frame and
        // the page is half out of view at the loop's left and right ends; it turns by 40 degrees a second.
        constexpr double TURN = 1.6;
        base.centre.x += 600 * std::cos(TURN * t);
        base.centre.y += 320 * std::sin(TURN * t);
        base.roll += 40 * t;
    }
    return base;
}

/// Draws the page as the camera saw it over its exposure: the page is drawn at as many moments as it moves by
/// pixel and a half, and the pictures are averaged, so that the smear follows the motion, turns and zoom included.
/// Returns the smear: how far the farthest corner moved over the exposure, in pixels.
double DrawMoving(cv::Mat& frame, const cv::Mat& page, const std::function<cv::Matx33d(double)>& at, double t,
                  double exposureTime) {
    const cv::Size size(PAGE_WIDTH, PAGE_HEIGHT);
    const auto start = CornersOf(at(t - exposureTime / 2), size), end = CornersOf(at(t + exposureTime / 2), size);
    double travel = 0;
    for (int i = 0; i < 4; ++i) travel = std::max(travel, cv::norm(end[i] - start[i]));
    const int samples = std::clamp(static_cast<int>(std::ceil(travel / 1.5)), 1, 32);
    if (samples == 1) {
        DrawPage(frame, page, at(t));
        return travel;
    }
    cv::Mat sum(frame.size(), CV_32FC3, cv::Scalar::all(0));
    for (int s = 0; s < samples; ++s) {
        cv::Mat sub = frame.clone();
        DrawPage(sub, page, at(t + exposureTime * ((s + 0.5) / samples - 0.5)));
        cv::accumulate(sub, sum);
    }
    sum.convertTo(frame, CV_8UC3, 1.0 / samples);
    return travel;
}

/// For `Path::Phone`: the table is this many frames wide and high, and at the sequence's first placement, square on, a
/// pixel of it is a pixel of the frame, so that the view stays on it as the phone pans away from the page.
constexpr int TABLE_FRAMES = 4;

/// Takes a frame as a phone that moves over the table sees it, the page lying on the table: both are drawn together at
/// as many moments of the exposure as the view moves by a pixel and a half, and the pictures are averaged, so that the
/// whole frame is smeared by the camera's motion, turns and zoom included. `at` gives the page's homography at a
/// moment and `tableToPage` takes the table's pixels to the page's. Returns the page's smear, as `DrawMoving` does.
double DrawFromMovingPhone(cv::Mat& frame, const cv::Mat& table, const cv::Mat& page, const cv::Matx33d& tableToPage,
                           const std::function<cv::Matx33d(double)>& at, double t, double exposureTime) {
    const cv::Size size(PAGE_WIDTH, PAGE_HEIGHT);
    const cv::Matx33d startTable = at(t - exposureTime / 2) * tableToPage,
                      endTable = at(t + exposureTime / 2) * tableToPage;
    const cv::Matx33d nowToTable = (at(t) * tableToPage).inv();
    const auto moved = [](const cv::Matx33d& h, cv::Point2d p) {
        const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
        return cv::Point2d(q[0] / q[2], q[1] / q[2]);
    };
    // How far the view's corners and middle move over the exposure, and the page's corners.
    double view = 0;
    for (const cv::Point2d corner :
         {cv::Point2d(0, 0), cv::Point2d(FRAME_WIDTH, 0), cv::Point2d(0, FRAME_HEIGHT),
          cv::Point2d(FRAME_WIDTH, FRAME_HEIGHT), cv::Point2d(FRAME_WIDTH, FRAME_HEIGHT) / 2}) {
        const cv::Point2d onTable = moved(nowToTable, corner);
        view = std::max(view, cv::norm(moved(endTable, onTable) - moved(startTable, onTable)));
    }
    const auto start = CornersOf(at(t - exposureTime / 2), size), end = CornersOf(at(t + exposureTime / 2), size);
    double travel = 0;
    for (int i = 0; i < 4; ++i) travel = std::max(travel, cv::norm(end[i] - start[i]));
    const int samples = std::clamp(static_cast<int>(std::ceil(std::max(view, travel) / 1.5)), 1, 32);
    cv::Mat sum(FRAME_HEIGHT, FRAME_WIDTH, CV_32FC3, cv::Scalar::all(0)), sub;
    for (int s = 0; s < samples; ++s) {
        const double when = samples == 1 ? t : t + exposureTime * ((s + 0.5) / samples - 0.5);
        const cv::Matx33d onPage = at(when);
        cv::warpPerspective(table, sub, onPage * tableToPage, {FRAME_WIDTH, FRAME_HEIGHT}, cv::INTER_LINEAR,
                            cv::BORDER_REFLECT_101);
        DrawPage(sub, page, onPage);
        cv::accumulate(sub, sum);
    }
    sum.convertTo(frame, CV_8UC3, 1.0 / samples);
    return travel;
}

void WriteVideo(const Catalogue& catalogue, const fs::path& folder, Sequence sequence, int seed) {
    cv::RNG random(seed);
    if (sequence.path == Path::Depart) {
        // From a stream of their own, so that the sequence's table, page and camera come as for any other.
        cv::RNG swings(seed + 7717);
        sequence.departures = DrawDepartures(sequence.frames / 30.0, swings);
    }
    if (sequence.path == Path::Dart) {
        cv::RNG darts(seed + 7717);
        sequence.darts = DrawDarts(sequence.frames / 30.0, sequence.height, darts);
    }
    const bool phone = sequence.path == Path::Phone;
    if (phone) {
        cv::RNG pans(seed + 7717);
        sequence.departures = DrawPans(pans);
    }
    fs::create_directories(folder / sequence.name);
    const cv::Size size(PAGE_WIDTH, PAGE_HEIGHT);
    const cv::Mat table = MakeTable(catalogue.photos, random,
                                    phone ? cv::Size(TABLE_FRAMES * FRAME_WIDTH, TABLE_FRAMES * FRAME_HEIGHT)
                                          : cv::Size(FRAME_WIDTH, FRAME_HEIGHT));
    const int first = sequence.spread ? 2 * random.uniform(1, 90) : random.uniform(0, 200);
    Placement base = Upright(random, sequence.spread ? 380 : sequence.height, 15);
    if (sequence.spread) {
        base.centre.x = FRAME_WIDTH / 2.0;
        base.roll = random.uniform(-40.0, 40.0);
    }
    if (sequence.path != Path::Wander) base.centre = {FRAME_WIDTH / 2.0, FRAME_HEIGHT / 2.0};
    // Where the page lies on the table: square on at the first placement, the table's middle at the view's.
    Placement flat = base;
    flat.tilt = 0;
    const double middleX = (TABLE_FRAMES - 1) * FRAME_WIDTH / 2.0, middleY = (TABLE_FRAMES - 1) * FRAME_HEIGHT / 2.0;
    const cv::Matx33d flatPage = PageHomography(flat, size);
    const cv::Matx33d tableToPage = flatPage.inv() * cv::Matx33d(1, 0, -middleX, 0, 1, -middleY, 0, 0, 1);
    // Frame pixels of a pan to the page's, where the page lies square on.
    const cv::Matx22d panToPage =
        cv::Matx22d(flatPage(0, 0), flatPage(0, 1), flatPage(1, 0), flatPage(1, 1)).inv() * flatPage(2, 2);
    // One camera for the whole sequence; its exposure drifts a little as the light and the view change.
    Exposure exposure = IndoorExposure(random);
    exposure.defocus = 0;
    if (sequence.gain > 0) exposure.gain = sequence.gain;
    std::string truth = "{";
    for (int f = 0; f < sequence.frames; ++f) {
        cv::Mat frame = phone ? cv::Mat() : table.clone();
        // A page with a fifth of it or more in view is expected; one with less in view may be reported where it lies.
        std::vector<Shown> shown, partly;
        double smear = 0;
        const bool present = f >= sequence.absentBefore && f < sequence.frames - sequence.absentAfter;
        const double t = f / 30.0;
        if (present) {
            const int columns = sequence.spread ? 2 : 1;
            for (int column = 0; column < columns; ++column) {
                const auto at = [&](double when) {
                    const cv::Matx33d placed = PageHomography(Move(base, sequence, when), size, columns, column);
                    if (!phone) return placed;
                    // The pan moves the page along the table, in its own pixels, by what makes `PhonePan` in view.
                    const cv::Vec2d pan = panToPage * cv::Vec2d(PhonePan(sequence, when));
                    return PhoneTurn(when) * placed * cv::Matx33d(1, 0, pan[0], 0, 1, pan[1], 0, 0, 1);
                };
                const cv::Mat& page = catalogue.pages[first + column];
                smear = std::max(
                    smear, phone ? DrawFromMovingPhone(frame, table, page, tableToPage, at, t, sequence.exposureTime)
                                 : DrawMoving(frame, page, at, t, sequence.exposureTime));
                const auto homography = at(t);
                const double inView = ShareInView(homography, size);
                if (inView > 0) {
                    (inView > 0.2 ? shown : partly)
                        .push_back({std::to_string(first + column), CornersOf(homography, size)});
                }
            }
        }
        Exposure now = exposure;
        now.gain *= 1 + 0.08 * std::sin(t * 0.7);
        Photograph(frame, now, random);
        const std::string name = fmt::format("{:04}.jpg", f + 1);
        WritePicture(folder / sequence.name / name, frame, exposure.jpegQuality);
        const std::string alsoThere = partly.empty() ? "" : R"(,"partly":)" + TruthOf(partly);
        // Out of view, the page of a moving phone shows no smear.
        const bool smearShown = present && (!phone || !shown.empty() || !partly.empty());
        const std::string smeared = sequence.smears && smearShown ? fmt::format(R"(,"smear":{:.1f})", smear) : "";
        truth +=
            fmt::format(R"({}"{}":{{"pages":{}{}{}}})", f ? ",\n" : "\n", name, TruthOf(shown), alsoThere, smeared);
    }
    WriteFileAtomically(folder / sequence.name / "truth.json", truth + "\n}\n");
    fmt::print("video: {} ({} frames)\n", sequence.name, sequence.frames);
}

/// Writes the benchmark, or only the video sequences named in `only` (the pages are then made but not written).
void Generate(const fs::path& out, int pageCount, const std::vector<fs::path>& photoFolders, int draw,
              const std::vector<std::string>& only) {
    Catalogue catalogue;
    catalogue.photos = LoadPhotos(photoFolders);
    fmt::print("{} photographs\n", catalogue.photos.size());
    const bool all = only.empty();
    if (all) {
        fs::create_directories(out / "pages");
        fs::create_directories(out / "pages20");
        fs::create_directories(out / "other");
    }
    for (int number = 0; number < pageCount; ++number) {
        catalogue.pages.push_back(MakePage(number, 1, IsPlainPage(number), catalogue.photos));
        if (!all) continue;
        WritePicture(out / "pages" / fmt::format("{}.png", number), catalogue.pages.back());
        if (number < 20) WritePicture(out / "pages20" / fmt::format("{}.png", number), catalogue.pages.back());
    }
    for (int number = 0; number < 20 && all; ++number) {
        catalogue.others.push_back(MakePage(number * 10, OTHER_EDITION, false, catalogue.photos));
        WritePicture(out / "other" / fmt::format("{}.png", number * 10), catalogue.others.back());
    }
    fmt::print("{} pages and {} of another edition\n", pageCount, catalogue.others.size());
    if (all) WriteStills(catalogue, out / "stills", draw);
    // The fast sequence's page moves by some 500 to 1500 pixels a second, which its exposure of a sixtieth of a
    // second smears by 8 to 25 pixels.
    const Sequence sequences[] = {{"handheld", 240, 1.0, 1.0, false},
                                  {"handheld-spread", 240, 1.0, 1.0, true},
                                  {"fast", 150, 4.5, 2.0, false, 0, 0, Path::Wander, 1 / 60.0},
                                  {"rest", 120, 0, 0, false},
                                  {"appear", 150, 1.0, 1.0, false, 30, 30},
                                  {"close", 180, 1.0, 0.5, false, 0, 0, Path::Close},
                                  {"away", 180, 1.0, 0.5, false, 0, 0, Path::Away},
                                  {"leave", 180, 1.0, 0.5, false, 0, 0, Path::Leave},
                                  // A hand that moves fast, seen with a thirtieth of a second of exposure: smears of
                                  // 15 to 40 pixels along a bent path, the page turning and its distance changing.
                                  {"fast-hand", 150, 4.0, 2.2, false, 0, 0, Path::Swing, 1 / 30.0},
                                  // A page a third of the frame high from the first frame, drifting.
                                  {"small", 150, 1.0, 1.5, false, 0, 0, Path::Wander, 1 / 60.0, 250},
                                  // Out of view to the side for a second and back, then up for a second and back.
                                  {"return", 240, 1.0, 0.5, false, 0, 0, Path::Return, 1 / 60.0, 400},
                                  // The fast hand at twice its pace, with a sixtieth of a second of exposure: its
                                  // centre moves by 30 to 60 pixels a frame, smeared by 15 to 30 along its bent path,
                                  // and the page turns by up to 5 degrees a frame.
                                  {"fast-swing", 150, 8.0, 2.2, false, 0, 0, Path::Swing, 1 / 60.0},
                                  // A hand that swings and shakes, with a thirtieth of a second of exposure: smears of
                                  // 15 to 45 pixels along a path that turns three times a second.
                                  {"fast-shake", 150, 4.0, 2.2, false, 0, 0, Path::Shake, 1 / 30.0},
                                  // A hand-held phone swung out of the view and back, twice or three times: the page
                                  // leaves and comes back on any side at some 55 pixels a frame (smeared by 25 to 45
                                  // with a sixtieth of a second), turned by 20 to 50 degrees, tilted, and nearer or
                                  // farther than it left.
                                  {"comeback", 360, 1.5, 1.0, false, 0, 0, Path::Depart, 1 / 60.0, 430},
                                  // A hand that holds still and darts, starting and stopping at once, with a
                                  // sixtieth of a second of exposure: the page rolls all the way round over the
                                  // sequence, tilts to 60 degrees and is far and small or near and large as it darts.
                                  {"fast-dart", 240, 1.0, 0.3, false, 0, 0, Path::Dart, 1 / 60.0, 430, {}, 0, true},
                                  // A fast hand in dim light, with its fifteenth of a second of exposure: a fifth to a
                                  // third of the light, its noise amplified, and smears of some 15 to 45 pixels.
                                  {"fast-dim", 150, 2.0, 1.8, false, 0, 0, Path::Swing, 1 / 15.0, 480, {}, 0.25, true},
                                  // A hand that sweeps the phone round in wide loops and never slows down, with a
                                  // thirtieth of a second of exposure: smears of 20 to 41 pixels in every frame, the
                                  // page half out of view at the loops' ends and found again while it is smeared.
                                  {"fast-sweep", 240, 1.0, 0.5, false, 0, 0, Path::Sweep, 1 / 30.0, 380, {}, 0, true},
                                  // A phone that moves fast over a page at rest on the table, with a thirtieth of a
                                  // second of exposure: the page and the table are smeared alike by the camera's
                                  // motion; the page comes into view from a side, is left to another and comes back,
                                  // the hand turning, tilting and coming nearer and away as it moves.
                                  {"fast-phone", 270, 1.0, 1.0, false, 0, 0, Path::Phone, 1 / 30.0, 430, {}, 0, true}};
    int seed = 100 + 1000 * draw;
    for (const Sequence& sequence : sequences) {
        ++seed;
        if (all || std::find(only.begin(), only.end(), sequence.name) != only.end())
            WriteVideo(catalogue, out / "video", sequence, seed);
    }
}

}  // namespace
}  // namespace KIVO::TrackBench

int main(int argc, char** argv) {
    CLI::App app("Makes the page-tracking benchmark: pages, still frames and video sequences with their truth.");
    std::string out;
    int pages = 200;
    int draw = 0;
    std::vector<std::string> photos = {"/usr/share/wallpapers", "/usr/share/backgrounds"};
    app.add_option("OUT_DIR", out, "where to write pages/, other/, stills/ and video/")->required();
    app.add_option("--pages", pages, "pages in the catalogue")->check(CLI::Range(20, 1000));
    app.add_option("--photos", photos, "folders of photographs (the wallpaper packages)");
    app.add_option("--draw", draw,
                   "another draw of the stills and videos from the same pages (0, the default, is the benchmark)")
        ->check(CLI::Range(0, 1000));
    std::vector<std::string> only;
    app.add_option("--video", only, "make only these video sequences (by name), not the pages and stills");
    CLI11_PARSE(app, argc, argv);
    try {
        KIVO::TrackBench::Generate(out, pages, {photos.begin(), photos.end()}, draw, only);
    } catch (const std::exception& error) {
        fmt::print(stderr, "kivo-trackbench: {}\n", error.what());
        return 1;
    }
    return 0;
}
