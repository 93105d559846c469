/*
 * Renders a benchmark of synthetic camera pictures, stills and video clips, with the true place of
 * the data set's pages in them. ShotMaker draws its pages once on construction; Still and Video
 * then lay pages and props as layers on a plane, choose views and an exposure, and hand both to
 * Take, which captures the frame and projects the page corners. MakeBench runs all shots from one
 * random generator in a fixed order, so an added or dropped draw shifts everything after it, and
 * writes JPEG frames with a truth.json per set.
 */
#include "camerabench/camera_shots.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>
#include <stb/stb_image_write.h>

#include "base/files.h"
#include "camerabench/table_props.h"

namespace KIVO::CameraBench {
namespace {

constexpr double PAGE_UNITS_H = PAGE_PIXELS_H * UNITS_PER_PIXEL;
constexpr double FPS = 30;

/// The distance at which the page's height fills this many frame heights, seen square on.
double DistanceFor(double frameHeights) {
    // A pinhole shows a height H at distance d as FOCAL * H / d pixels. This is solved for d, so
    // asking for twice the height halves the distance.
    return FOCAL * PAGE_UNITS_H / (frameHeights * FRAME_H);
}

double Wave(double t, double hz, double phase) {
    return std::sin(2 * M_PI * hz * t + phase);
}

/// Slow wandering of a hand: three waves of different pace, summing to at most 1.
double Drift(double t, const cv::Vec3d& phases, double pace) {
    // The weights 0.5, 0.3 and 0.2 sum to 1, which bounds the result. At pace 1 the slowest wave
    // takes about 4.3 s, longer than a clip of 100 frames at 30 per second, so the wandering does
    // not visibly repeat.
    return 0.5 * Wave(t, 0.23 * pace, phases[0]) + 0.3 * Wave(t, 0.51 * pace, phases[1]) +
           0.2 * Wave(t, 1.13 * pace, phases[2]);
}

// A braced list evaluates from left to right, which fixes the order of the three draws.
cv::Vec3d Phases(cv::RNG& random) {
    return {random.uniform(0.0, 2 * M_PI), random.uniform(0.0, 2 * M_PI), random.uniform(0.0, 2 * M_PI)};
}

/// An exposure as the phone's automatic exposure picks it in a lit room.
Exposure Ordinary(cv::RNG& random) {
    Exposure e;
    e.signal = random.uniform(0.5, 0.9);
    // Dividing by the signal makes signal * gain land between 0.85 and 1.05 whatever the light: a
    // signal of 0.5 gets a gain of 1.7 to 2.1.
    e.gain = random.uniform(0.85, 1.05) / e.signal;
    e.defocus = random.uniform(0.3, 0.9);
    e.vignetting = random.uniform(0.1, 0.35);
    e.readNoise = random.uniform(2.0, 5.0);
    e.jpegQuality = random.uniform(70, 93);
    return e;
}

/// The camera turning about its own centre by `pixels` along `direction` (radians in the frame), bent sideways by
/// `bend` pixels at the ends: the path of a phone that moves during the exposure, sampled every pixel and a half.
std::vector<View> SweptPath(const View& middle, double pixels, double direction, double bend) {
    // At least one sample, so the path is never empty, and at most 24. A straight sweep of 25
    // pixels takes 17; beyond 36 pixels the samples lie farther apart than 1.5.
    const int samples = std::clamp(static_cast<int>(std::ceil(std::hypot(pixels, bend) / 1.5)), 1, 24);
    std::vector<View> path;
    for (int i = 0; i < samples; ++i) {
        // Runs from -0.5 to 0.5 over the path; a lone sample sits at 0, which also avoids dividing
        // by zero.
        const double s = samples == 1 ? 0 : double(i) / (samples - 1) - 0.5;
        // 4s² averages 1/3 over the path, so taking that off keeps the smear centred on `middle`.
        // The ends lie at 2/3 of `bend` and the midpoint at -1/3, which is `bend` apart.
        const double along = pixels * s, aside = bend * (4 * s * s - 1.0 / 3);
        const double dx = along * std::cos(direction) - aside * std::sin(direction);
        const double dy = along * std::sin(direction) + aside * std::cos(direction);
        View view = middle;
        view.turn += cv::Vec3d(dy / FOCAL, -dx / FOCAL, 0);  // turning about y moves the picture along x
        path.push_back(view);
    }
    return path;
}

std::string JsonCorners(const std::array<cv::Point2d, 4>& c) {
    return fmt::format("[[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}]]", c[0].x, c[0].y, c[1].x,
                       c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
}

std::string EncodePng(const cv::Mat& grey) {
    std::string bytes;
    // The writer takes a plain function pointer, so the lambda captures nothing and gets the
    // string through the context argument. Passing `step` as the stride lets rows with padding
    // come out right; the picture must be 8-bit with one channel.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        },
        &bytes, grey.cols, grey.rows, 1, grey.data, static_cast<int>(grey.step));
    return bytes;
}

}  // namespace

// What lies on the table plane for one shot. Layers are added in the order table, pages, props,
// glints; `pages` keeps the corners apart from the layers because Take needs them for the truth.
struct ShotMaker::Scene {
    std::vector<Layer> layers;
    struct Placed {
        std::string name;  ///< empty for a page that is in no data set
        std::array<cv::Point2d, 4> corners;
    };
    std::vector<Placed> pages;
    cv::Rect2d bounds;  ///< of the pages on the plane
};

// The names are keys that Still compares as strings and that end up as categories in the truth. A
// name changed only here would quietly give ordinary stills, as "plain" does by matching no
// branch. The counts hold unless the options set their own.
const std::vector<std::pair<std::string, int>>& StillConditions() {
    static const std::vector<std::pair<std::string, int>> conditions = {
        {"plain", 40},       {"rolled", 30},      {"tilted 45-60", 30},  {"far", 30},    {"near", 30},
        {"motion blur", 30}, {"defocus", 20},     {"dim", 20},           {"glare", 20},  {"covered", 30},
        {"spread", 20},      {"low texture", 20}, {"other edition", 20}, {"no page", 20}};
    return conditions;
}

// As with the stills, Video picks its motion by these names; "hand-held" matches no branch and
// runs on the defaults.
const std::vector<std::pair<std::string, int>>& VideoSequences() {
    static const std::vector<std::pair<std::string, int>> sequences = {{"hand-held", 100},        {"fast-motion", 100},
                                                                       {"coming-close", 100},     {"going-away", 100},
                                                                       {"leaving-and-back", 110}, {"at-rest", 90}};
    return sequences;
}

ShotMaker::ShotMaker(const PhotoShelf& photos, const BenchOptions& options) : _photos(photos), _options(options) {
    const PageArtist artist(photos);
    // Numbers start at 1 while the vector starts at 0, so page n is stored at n - 1.
    for (int n = 1; n <= options.pages; ++n) _pages.push_back(artist.Draw(n, options.seed));
    cv::RNG random(options.seed * 31 + 5);
    for (int i = 0; i < options.editionPages; ++i) {
        // The other edition's page carries the number of a page of ours, as a second print run of the same catalogue
        // with other products would.
        _editionNumbers.push_back(random.uniform(1, options.pages + 1));
        // The shifted seed sets this page apart from ours of the same number. Both vectors share
        // one index, and a number may be drawn more than once.
        _edition.push_back(artist.Draw(_editionNumbers.back(), options.seed + 100003));
    }
}

// Draws page numbers until one has the design or, with `avoid`, has any other. After 400 misses it
// settles for whatever page comes next, so callers can't count on the design when the data set has
// no fitting page.
int ShotMaker::PageOfDesign(PageDesign design, bool avoid, cv::RNG& random) const {
    for (int tries = 0; tries < 400; ++tries) {
        const int n = random.uniform(1, _options.pages + 1);
        if ((PageArtist::DesignOf(n, _options.seed) == design) != avoid) return n;
    }
    return random.uniform(1, _options.pages + 1);
}

// `numbers` holds page numbers from 1 for our own pages, but indices from 0 into `_edition` when
// `otherEdition` is set. Pages of the other edition get an empty name, which keeps them out of the
// truth.
ShotMaker::Scene ShotMaker::PageScene(const std::vector<int>& numbers, bool otherEdition, cv::RNG& random) const {
    Scene scene;
    scene.layers.push_back(MakeTable(random));
    // Pages side by side along x, their spine at x = 0 for a spread; a lone page is centred.
    const double left = -PAGE_UNITS_W * numbers.size() / 2.0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const cv::Mat& page = otherEdition ? _edition[numbers[i]] : Page(numbers[i]);
        const double x0 = left + i * PAGE_UNITS_W, y0 = -PAGE_UNITS_H / 2;
        const double s = UNITS_PER_PIXEL;
        scene.layers.emplace_back(page, cv::Mat(), cv::Matx33d(s, 0, x0, 0, s, y0, 0, 0, 1));
        // Clockwise from the top left, the order that carries through Take into the JSON.
        const std::array<cv::Point2d, 4> corners = {cv::Point2d(x0, y0), cv::Point2d(x0 + PAGE_UNITS_W, y0),
                                                    cv::Point2d(x0 + PAGE_UNITS_W, y0 + PAGE_UNITS_H),
                                                    cv::Point2d(x0, y0 + PAGE_UNITS_H)};
        scene.pages.push_back({otherEdition ? "" : std::to_string(numbers[i]), corners});
    }
    scene.bounds = {left, -PAGE_UNITS_H / 2, PAGE_UNITS_W * numbers.size(), PAGE_UNITS_H};
    // Without pages the width would be 0; the area of one page stands in, so that props and view
    // still have something to arrange themselves around.
    if (numbers.empty()) scene.bounds = {-PAGE_UNITS_W / 2, -PAGE_UNITS_H / 2, PAGE_UNITS_W, PAGE_UNITS_H};
    return scene;
}

// Works in two modes. Over the pages it adds props until their joint cover reaches `coverage`, and
// `count` is ignored; beside them it places `count` props, and `coverage` is ignored. Both stop
// after 200 tries, so a crowded scene can end up with less than was asked for.
void ShotMaker::AddProps(Scene& scene, int count, bool overPage, double coverage, cv::RNG& random) const {
    const cv::Rect2d& b = scene.bounds;
    // The pages' area at a tenth of a unit, to measure how much of it the props cover.
    const double cell = 0.1;
    const cv::Size grid(int(b.width / cell), int(b.height / cell));
    cv::Mat covered(grid, CV_8U, cv::Scalar(0));
    const auto coverOf = [&](const Layer& layer) {
        // Goes from layer pixels to plane units to grid cells counted from the corner of the
        // bounds. The matrix stores its rows one after another, so its first six values are the
        // 2x3 part that warpAffine wants; this relies on `toPlane` being affine.
        const cv::Matx33d toGrid =
            cv::Matx33d(1 / cell, 0, -b.x / cell, 0, 1 / cell, -b.y / cell, 0, 0, 1) * layer.toPlane;
        cv::Mat mask;
        cv::warpAffine(layer.alphas[0], mask, cv::Mat(cv::Matx23d(toGrid.val)), grid, cv::INTER_LINEAR,
                       cv::BORDER_CONSTANT, cv::Scalar(0));
        return cv::Mat(mask > 127);
    };
    const auto share = [&](const cv::Mat& mask) { return cv::countNonZero(mask) / double(grid.area()); };
    const PropKind kinds[] = {PropKind::Hand, PropKind::Hand, PropKind::Blocks, PropKind::Teddy,
                              PropKind::Car,  PropKind::Mug,  PropKind::Print};
    int placed = 0;
    for (int tries = 0; tries < 200 && (overPage ? share(covered) < coverage : placed < count); ++tries) {
        // The upper bound is exclusive: 6 leaves out the last entry, so Print is never laid over a
        // page and has to stay last. Hand is listed twice to come up twice as often.
        const PropKind kind = kinds[random.uniform(0, overPage ? 6 : 7)];
        const Prop prop = MakeProp(kind, _photos, random);
        const cv::Point2d middle(b.x + b.width / 2, b.y + b.height / 2);
        cv::Point2d at;
        if (overPage) {  // from an edge of the page inwards
            at = {random.uniform(b.x, b.x + b.width), random.uniform(b.y, b.y + b.height)};
        } else {  // around the page, on the table
            const double angle = random.uniform(0.0, 2 * M_PI),
                         reach = random.uniform(0.62, 1.1) * (b.width + b.height);
            at = middle + cv::Point2d(std::cos(angle), std::sin(angle)) * (reach / 2);
        }
        // A hand's arm points away from the pages, towards the child.
        const cv::Point2d away = at - middle;
        // With `away` at (0, 1) this gives 0 degrees, at (1, 0) it gives -90.
        const double angle =
            kind == PropKind::Hand ? std::atan2(-away.x, away.y) * 180 / M_PI : random.uniform(0.0, 360.0);
        Layer layer = PlaceProp(prop, at, angle);
        const cv::Mat mask = coverOf(layer);
        if (overPage) {
            cv::Mat together = covered | mask;
            // For a coverage of 0.2 a joint cover of 0.25 is kept and ends the loop, while 0.3 is
            // dropped. A dropped prop leaves `covered` and the scene as they were and costs one
            // try.
            if (share(together) > std::min(0.4, coverage + 0.08)) continue;  // too much at once: try another
            covered = together;
        } else if (share(mask) > 0.02) {
            continue;  // props beside the page leave it free
        }
        scene.layers.push_back(std::move(layer));
        ++placed;
    }
}

// The frame comes from the whole `path` but the corners from `middle` alone, so the caller must
// pass the view at the centre of the path or the truth will sit beside the smeared page.
Shot ShotMaker::Take(const Scene& scene, const std::vector<View>& path, const View& middle, const Exposure& exposure,
                     cv::RNG& random) const {
    Shot shot;
    shot.frame = Capture(scene.layers, path, exposure, random);
    shot.jpegQuality = exposure.jpegQuality;
    const cv::Matx33d planeToFrame = PlaneToFrame(middle);
    for (const auto& page : scene.pages) {
        if (page.name.empty()) continue;
        ShownPage shown{page.name, {}, 0};
        for (int i = 0; i < 4; ++i) shown.corners[i] = ProjectToPixels(planeToFrame, page.corners[i]);
        shown.share = ShareInFrame(shown.corners);
        // A page wholly out of frame is not listed, so a shot can have an empty truth; corners of
        // a listed page may still lie outside the frame.
        if (shown.share > 0) shot.pages.push_back(shown);
    }
    return shot;
}

Shot ShotMaker::Still(const std::string& condition, cv::RNG& random) const {
    const bool spread = condition == "spread", other = condition == "other edition", none = condition == "no page";
    std::vector<int> numbers;
    if (spread) {
        // Left pages are even: with 40 pages the draw gives 1 to 19, so the spread starts at 2 to
        // 38. The lower limit of 2 keeps the range from being empty in a small data set.
        const int left = 2 * random.uniform(1, std::max(2, _options.pages / 2));
        numbers = {left, std::min(left + 1, _options.pages)};
    } else if (other) {
        numbers = {random.uniform(0, int(_edition.size()))};
    } else if (!none) {
        numbers = {condition == "low texture" ? PageOfDesign(PageDesign::LowTexture, false, random)
                                              : PageOfDesign(PageDesign::LowTexture, true, random)};
    }
    Scene scene = PageScene(numbers, other, random);
    if (none) {
        AddProps(scene, random.uniform(3, 6), false, 0, random);
        // A print lies where a page otherwise would, so that the empty scene still offers a
        // picture to be mistaken for one.
        scene.layers.push_back(PlaceProp(MakeProp(PropKind::Print, _photos, random), {0, 0}, random.uniform(0, 360)));
    } else {
        AddProps(scene, random.uniform(0, 4), false, 0, random);
    }
    if (condition == "covered") AddProps(scene, 0, true, random.uniform(0.15, 0.4), random);

    // How big the page looks, how it is turned and where in the frame it lies.
    double heights = random.uniform(0.45, 0.9);
    if (condition == "far") heights = random.uniform(0.25, 0.35);
    if (condition == "near") heights = random.uniform(1.5, 2.5);
    if (spread) heights = random.uniform(0.45, 0.8);
    View middle;
    middle.distance = DistanceFor(heights);
    middle.tilt = condition == "tilted 45-60" ? random.uniform(45.0, 60.0) : random.uniform(0.0, 30.0);
    middle.azimuth = random.uniform(0.0, 360.0);
    middle.roll = condition == "rolled" ? random.uniform(0.0, 360.0) : random.uniform(-30.0, 30.0);
    const cv::Point2d centre(scene.bounds.x + scene.bounds.width / 2, scene.bounds.y + scene.bounds.height / 2);
    const double wantedShare = condition == "near" ? 0.3 : 0.97;
    // Looks for an aim that leaves enough of the pages in frame. The allowed offset shrinks by 5 %
    // per try, from 0.25 of the bounds to about 0.09 after 20, which draws the pages towards the
    // centre. A near view keeps its wide offset and wants 25 to 60 % in frame. If no try fits, the
    // last one stands.
    for (int tries = 0; tries < 60; ++tries) {
        const double reach = condition == "near" ? 0.5 : 0.25 * std::pow(0.95, tries);
        middle.lookAt = centre + cv::Point2d(random.uniform(-reach, reach) * scene.bounds.width,
                                             random.uniform(-reach, reach) * scene.bounds.height);
        const cv::Matx33d h = PlaneToFrame(middle);
        std::array<cv::Point2d, 4> corners;
        const cv::Point2d tl(scene.bounds.x, scene.bounds.y),
            br = tl + cv::Point2d(scene.bounds.width, scene.bounds.height);
        corners = {ProjectToPixels(h, tl), ProjectToPixels(h, {br.x, tl.y}), ProjectToPixels(h, br),
                   ProjectToPixels(h, {tl.x, br.y})};
        const double inFrame = ShareInFrame(corners);
        if (condition == "near" ? inFrame >= 0.25 && inFrame <= 0.6 : inFrame >= wantedShare) break;
    }

    Exposure exposure = Ordinary(random);
    if (condition == "defocus") exposure.defocus = random.uniform(2.5, 6.0);
    if (condition == "dim") {
        exposure.signal = random.uniform(0.03, 0.1);
        // Little light and a high gain: a signal of 0.05 brought to 0.3 takes a gain of 6, where
        // an ordinary exposure stays at or below 2.1.
        exposure.gain = random.uniform(0.15, 0.45) / exposure.signal;
        exposure.readNoise = random.uniform(3.0, 6.0);
    }
    if (condition == "glare") {
        exposure.gain = random.uniform(1.2, 2.0) / exposure.signal;
        // Highlights of a lamp on the glossy paper: bright blobs that clip, stretched along the lamp's reflection.
        for (int i = 0, glints = random.uniform(1, 4); i < glints; ++i) {
            // The patch's edge is 20 pixels, or 2.5 sigma, beyond the disc, so the blob has almost
            // faded there and its square outline does not show.
            cv::Mat blob(64, 64, CV_8U, cv::Scalar(0));
            cv::circle(blob, {32, 32}, 12, 255, cv::FILLED, cv::LINE_AA);
            cv::GaussianBlur(blob, blob, {0, 0}, 8);
            const double size = random.uniform(4.0, 12.0), a = random.uniform(0.0, M_PI);
            const double sx = size / 64, sy = size * random.uniform(0.3, 1.0) / 64;
            const cv::Point2d at(random.uniform(scene.bounds.x, scene.bounds.br().x),
                                 random.uniform(scene.bounds.y, scene.bounds.br().y));
            const cv::Matx33d place(std::cos(a) * sx, -std::sin(a) * sy, 0, std::sin(a) * sx, std::cos(a) * sy, 0, 0, 0,
                                    1);
            // Scaling and turning work about the patch's corner and carry its centre away; the
            // shift puts pixel (32, 32) back on `at`.
            const cv::Vec3d mid = place * cv::Vec3d(32, 32, 1);
            cv::Matx33d toPlane = place;
            toPlane(0, 2) = at.x - mid[0];
            toPlane(1, 2) = at.y - mid[1];
            Layer glint(blob, cv::Mat(), toPlane);
            glint.additive = true;
            glint.strength = random.uniform(1.5, 4.0);
            scene.layers.push_back(std::move(glint));
        }
    }
    // A still from a hand is a little shaken; a moving one is smeared along its path by 8 to 25 pixels.
    double sweep = random.uniform(0.0, 3.0), bend = random.uniform(-0.5, 0.5);
    if (condition == "motion blur") {
        sweep = random.uniform(8.0, 25.0);
        // The bend grows with the sweep: one of 20 pixels bows by up to 8 to either side.
        bend = sweep * random.uniform(-0.4, 0.4);
    }
    const std::vector<View> path = SweptPath(middle, sweep, random.uniform(0.0, 2 * M_PI), bend);
    View truth = middle;
    // The path's midpoint is not `middle` itself: a bend of 6 pixels puts it 2 pixels aside. The
    // truth therefore takes the turn of the central sample, or the mean of the two central ones
    // when the count is even.
    truth.turn = path[path.size() / 2].turn;
    if (path.size() % 2 == 0) truth.turn = (path[path.size() / 2 - 1].turn + path[path.size() / 2].turn) * 0.5;
    Shot shot = Take(scene, path, truth, exposure, random);
    shot.condition = condition;
    return shot;
}

// Everything random about the motion is drawn before the first frame, so `viewAt` depends on time
// alone and can be asked for the same moment repeatedly. One exposure serves the whole clip.
std::vector<Shot> ShotMaker::Video(const std::string& sequence, int frames, cv::RNG& random) const {
    const int number = PageOfDesign(PageDesign::LowTexture, true, random);
    Scene scene = PageScene({number}, false, random);
    AddProps(scene, random.uniform(2, 5), false, 0, random);
    const Exposure exposure = Ordinary(random);
    const double exposureTime = sequence == "fast-motion" ? 1 / 30.0 : 1 / 60.0;
    const cv::Vec3d pPhase = Phases(random), qPhase = Phases(random), dPhase = Phases(random), rPhase = Phases(random);
    const double roll0 = random.uniform(-25.0, 25.0), tilt0 = random.uniform(5.0, 25.0),
                 azimuth = random.uniform(0, 360);
    const double away = random.uniform(0.0, 2 * M_PI);
    const cv::Point2d onPage(random.uniform(-5.0, 5.0), random.uniform(-8.0, 8.0));  // where a close view ends
    const bool still = sequence == "at-rest";

    // The view at time t seconds.
    const auto viewAt = [&](double t) {
        // With 100 frames the last one, at 99 / 30 s, gives 1. The clamp is needed because the
        // exposure reaches a little before the first frame and past the last.
        const double u = frames > 1 ? std::clamp(t * FPS / (frames - 1), 0.0, 1.0) : 0;  // progress through the clip
        View v;
        double heights = 0.7, reach = 1.5, pace = 1, sway = 5;
        if (sequence == "fast-motion") reach = 5, pace = 5, heights = 0.6, sway = 12;
        // Interpolates 1 / heights, which is proportional to distance, so the camera approaches at
        // constant speed: halfway the page fills about 0.76 frame heights, not the 1.43 of a
        // straight mean.
        if (sequence == "coming-close") heights = 1 / (1 / 0.45 + (1 / 2.4 - 1 / 0.45) * u);
        if (sequence == "going-away") heights = 1 / (1 / 1.6 + (1 / 0.25 - 1 / 1.6) * u);
        v.distance = DistanceFor(heights) * (still ? 1 : 1 + 0.05 * Drift(t, dPhase, pace));
        v.lookAt = still ? cv::Point2d(0, 0)
                         : cv::Point2d(reach * Drift(t, pPhase, pace), reach * 1.3 * Drift(t, qPhase, pace));
        if (sequence == "coming-close") v.lookAt += onPage * u;
        if (sequence == "leaving-and-back") {
            // Out over 30 % of the clip, off the page for 25 %, back over 30 %.
            const double out = u < 0.1 ? 0 : u < 0.4 ? (u - 0.1) / 0.3 : u < 0.65 ? 1 : u < 0.95 ? (0.95 - u) / 0.3 : 0;
            // Eases in and out, so the camera has no jerk at either end of the move: at `out` =
            // 0.25 this gives 0.156, or 7.5 of the 48 units.
            const double smooth = out * out * (3 - 2 * out);
            v.lookAt += cv::Point2d(std::cos(away), std::sin(away)) * (48 * smooth);
        }
        v.tilt = tilt0 + (still ? 0 : 6 * Drift(t, rPhase, pace * 0.7));
        v.azimuth = azimuth;
        v.roll = roll0 + (still ? 0 : sway * Drift(t, qPhase + pPhase, pace * 0.8));
        // The hand's tremor, some 8 Hz, less than a pixel.
        if (!still) v.turn = cv::Vec3d(0.0006 * Wave(t, 7.7, pPhase[0]), 0.0006 * Wave(t, 9.1, qPhase[1]), 0);
        return v;
    };

    std::vector<Shot> shots;
    for (int f = 0; f < frames; ++f) {
        const double t = f / FPS;
        const View middle = viewAt(t);
        // The path during the exposure, sampled often enough that its smear looks continuous.
        const cv::Matx33d a = PlaneToFrame(viewAt(t - exposureTime / 2)),
                          b = PlaneToFrame(viewAt(t + exposureTime / 2));
        // The farthest shift among four points of the page between the start and end of the
        // exposure sets the sampling, since tilt and roll move them unequally. A travel of 12
        // pixels takes 8 samples; a view at rest has none and takes one.
        double travel = 0;
        for (const cv::Point2d p :
             {cv::Point2d(-10, -14), cv::Point2d(10, -14), cv::Point2d(10, 14), cv::Point2d(-10, 14)})
            travel = std::max(travel, cv::norm(ProjectToPixels(a, p) - ProjectToPixels(b, p)));
        const int samples = std::clamp(static_cast<int>(std::ceil(travel / 1.5)), 1, 24);
        std::vector<View> path;
        for (int i = 0; i < samples; ++i) {
            const double s = samples == 1 ? 0 : double(i) / (samples - 1) - 0.5;
            // Spans half the exposure to either side of t, which makes `middle` the centre of the
            // path, as Take needs.
            path.push_back(viewAt(t + s * exposureTime));
        }
        Shot shot = Take(scene, path, middle, exposure, random);
        shot.condition = sequence;
        shots.push_back(std::move(shot));
    }
    return shots;
}

std::string TruthOf(const Shot& shot) {
    std::string pages;
    for (const ShownPage& page : shot.pages) {
        if (!pages.empty()) pages += ',';
        // Doubled braces print as single ones. Names go in unescaped, which holds as long as page
        // names are plain numbers and the conditions contain no quotes or backslashes.
        pages += fmt::format(R"({{"name":"{}","corners":{},"share":{:.3f}}})", page.name, JsonCorners(page.corners),
                             page.share);
    }
    return fmt::format(R"({{"category":"{}","pages":[{}]}})", shot.condition, pages);
}

void MakeBench(const std::filesystem::path& out, const PhotoShelf& photos, const BenchOptions& options,
               void (*log)(const std::string&)) {
    const auto say = [&](const std::string& text) {
        if (log) log(text);
    };
    const ShotMaker maker(photos, options);
    for (int n = 1; n <= options.pages; ++n)
        WriteFileAtomically(out / "pages" / fmt::format("{}.png", n), EncodePng(maker.Page(n)));
    for (int i = 0; i < options.editionPages; ++i) {
        // The index keeps the files apart when two pages of the other edition carry the same
        // number.
        WriteFileAtomically(out / "edition" / fmt::format("{}-{}.png", maker.EditionNumber(i), i),
                            EncodePng(maker.EditionPage(i)));
    }
    say(fmt::format("pages: {} of the data set, {} of another edition", options.pages, options.editionPages));

    cv::RNG random(options.seed * 2654435761u + 11);
    std::string truth;
    int index = 0;
    for (const auto& [condition, count] : StillConditions()) {
        // Zero or less means the count listed with the condition.
        const int stills = options.stillsPerCondition > 0 ? options.stillsPerCondition : count;
        for (int i = 0; i < stills; ++i) {
            const Shot shot = maker.Still(condition, random);
            // Counts on across the conditions, because all stills share one folder and one truth
            // file.
            const std::string name = fmt::format("{:04}.jpg", ++index);
            WriteFileAtomically(out / "stills" / "frames" / name, EncodeJpeg(shot.frame, shot.jpegQuality));
            // The first entry opens the object and later ones bring their comma; the closing brace
            // is added on writing.
            truth += fmt::format("{}\"{}\":{}", truth.empty() ? "{\n" : ",\n", name, TruthOf(shot));
        }
        say(fmt::format("stills: {} ({})", condition, stills));
    }
    WriteFileAtomically(out / "stills" / "truth.json", truth + "\n}\n");

    for (const auto& [sequence, length] : VideoSequences()) {
        const int frames = options.videoFrames > 0 ? options.videoFrames : length;
        const std::vector<Shot> shots = maker.Video(sequence, frames, random);
        // Each clip has its own truth file. Without clearing, the next one would repeat the last
        // clip's entries.
        truth.clear();
        for (size_t f = 0; f < shots.size(); ++f) {
            const std::string name = fmt::format("{:04}.jpg", f + 1);
            WriteFileAtomically(out / "video" / sequence / name, EncodeJpeg(shots[f].frame, shots[f].jpegQuality));
            truth += fmt::format("{}\"{}\":{}", truth.empty() ? "{\n" : ",\n", name, TruthOf(shots[f]));
        }
        WriteFileAtomically(out / "video" / sequence / "truth.json", truth + "\n}\n");
        say(fmt::format("video: {} ({} frames)", sequence, frames));
    }
}

}  // namespace KIVO::CameraBench
