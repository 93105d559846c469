/*
 * Draws synthetic catalogue pages as grey pictures. A PhotoShelf first gathers usable photographs,
 * or makes up noise pictures, and its Crop hands out random cut-outs of them. PageArtist::Draw
 * picks a design from page number and seed, lets that design's function fill the band between
 * header and footer, then lays the common furniture on top. One random generator goes by reference
 * through the whole drawing of a page, so adding or removing a single draw changes what comes
 * after it on that page. ReleaseFonts belongs at the very end, when no cairo object is left.
 */
#include "camerabench/page_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <opencv2/imgproc.hpp>

#include "vision/picture.h"

namespace KIVO::CameraBench {
namespace {

// The designs paint their background from HEADER_H down to PAGE_PIXELS_H - FOOTER_H, and
// DrawFurniture fills exactly the two bands left over, so a change here moves both together.
constexpr double HEADER_H = 0.09 * PAGE_PIXELS_H, FOOTER_H = 0.06 * PAGE_PIXELS_H;

/// The price-box frames sit at the same places on every page, as a catalogue's layout grid puts them.
const std::array<cv::Rect2d, 3> PRICE_SLOTS = {cv::Rect2d{40, 850, 200, 80}, cv::Rect2d{600, 560, 200, 80},
                                               cv::Rect2d{330, 1010, 200, 80}};

const std::array<const char*, 24> SYLLABLES = {"ka",  "lo", "mi", "zu",  "ter", "bri", "on",  "sa",
                                               "pel", "do", "ru", "vin", "ta",  "ne",  "gos", "li",
                                               "mar", "po", "ek", "shi", "fa",  "tul", "be",  "ro"};

struct Rgb {
    double r, g, b;
};

// The braces evaluate from left to right, so red, green and blue take their values from the
// generator in that fixed order.
Rgb RandomColour(cv::RNG& random, double lo = 0.0, double hi = 1.0) {
    return {random.uniform(lo, hi), random.uniform(lo, hi), random.uniform(lo, hi)};
}

void SetColour(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Joins one to three syllables, since the upper bound of an integer uniform() is excluded. With
// syllables of two or three letters a word has 2 to 9 letters.
std::string Word(cv::RNG& random) {
    std::string word;
    const int syllables = random.uniform(1, 4);
    for (int i = 0; i < syllables; ++i) word += SYLLABLES[random.uniform(0, int(SYLLABLES.size()))];
    return word;
}

// Only lays the path; the caller fills, strokes or clips it. The radius is cut to half the shorter
// side, so 200 by 80 allows at most 40, and a radius of 0 gives a plain rectangle.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would join the first arc by a line to the current point, which
    // drawing text leaves behind.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// x and y give the left end of the baseline, not the top of the letters, which is why callers add
// an offset to the top of a line or box.
void Text(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold = false) {
    cairo_select_font_face(cr, "Lato", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

/// Paints the grey picture into the rectangle, optionally with rounded corners.
void Picture(cairo_t* cr, const cv::Mat& grey, cv::Rect2d where, double radius) {
    cv::Mat bgra;
    cv::cvtColor(grey, bgra, cv::COLOR_GRAY2BGRA);
    // The surface borrows the pixels of bgra and frees nothing, so bgra must outlive it. RGB24
    // takes four bytes a pixel and ignores the fourth, which fits the BGRA layout on a
    // little-endian machine.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(bgra.data, CAIRO_FORMAT_RGB24, bgra.cols, bgra.rows,
                                                                   static_cast<int>(bgra.step));
    cairo_save(cr);
    RoundedRect(cr, where.x, where.y, where.width, where.height, radius);
    // Clipped while coordinates are still those of the page; the translation and scale after it
    // apply to the picture alone. The restore undoes clip, transform and source together.
    cairo_clip(cr);
    cairo_translate(cr, where.x, where.y);
    cairo_scale(cr, where.width / bgra.cols, where.height / bgra.rows);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

/// The header, the footer and the frames of the price boxes: the same on every page but for the page number and the
/// prices.
void DrawFurniture(cairo_t* cr, int number, cv::RNG& random) {
    const double w = PAGE_PIXELS_W, h = PAGE_PIXELS_H;
    cairo_set_source_rgb(cr, 0.95, 0.35, 0.2);
    cairo_rectangle(cr, 0, 0, w, HEADER_H);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.1);
    for (int i = 0; i < 14; ++i) {  // a zigzag ribbon under the title
        // Each turn adds one tooth 60 wide, so 14 of them reach from x = 0 to 840. They form one
        // path, stroked once after the loop.
        cairo_move_to(cr, i * 60.0, HEADER_H - 12);
        cairo_line_to(cr, i * 60.0 + 30, HEADER_H - 24);
        cairo_line_to(cr, i * 60.0 + 60, HEADER_H - 12);
    }
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, 58, HEADER_H / 2 - 6, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.35, 0.2);
    for (int i = 0; i < 5; ++i) {  // a star in the badge
        // Steps of 144 degrees from the top visit every second corner of a pentagon: -90, 54, 198
        // and so on. The lines cross, and cairo's default winding rule still fills the middle.
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        const double x = 58 + 26 * std::cos(a), y = HEADER_H / 2 - 6 + 26 * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, "KIVO  Build & Play", 110, 62, 44, true);
    Text(cr, "Spring collection", 620, 58, 24);

    cairo_set_source_rgb(cr, 0.15, 0.3, 0.6);
    cairo_rectangle(cr, 0, h - FOOTER_H, w, FOOTER_H);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, "kivo.example  *  ages 4+  *  prices in euro", 40, h - 26, 22);
    cairo_arc(cr, w - 60, h - FOOTER_H / 2, 26, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.15, 0.3, 0.6);
    // Moves the number left by 7 per digit to centre it roughly in the disc: 14 for "12", 21 for
    // "123".
    Text(cr, std::to_string(number), w - 60 - 7.0 * std::to_string(number).size(), h - FOOTER_H / 2 + 9, 26, true);

    for (const cv::Rect2d& slot : PRICE_SLOTS) {
        RoundedRect(cr, slot.x, slot.y, slot.width, slot.height, 18);
        cairo_set_source_rgb(cr, 1, 0.9, 0.2);
        // Keeps the path after filling, so the stroke below outlines the same box.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.6, 0.1, 0.1);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The whole euros run from 3 to 89 and the cents are fixed, so prices go from "3,99 EUR"
        // to "89,99 EUR". These draws come after the design's, from the same generator.
        Text(cr, fmt::format("{},{:02} EUR", random.uniform(3, 90), 99), slot.x + 18, slot.y + 52, 30, true);
    }
}

/// A round character: a body, ears or horns, eyes, a mouth and sometimes arms.
void Character(cairo_t* cr, double x, double y, double r, cv::RNG& random) {
    const Rgb skin = RandomColour(random, 0.2, 0.95);
    SetColour(cr, skin);
    // The ears go first so that the body, in the same colour, covers their inner parts.
    for (int side : {-1, 1}) {
        cairo_arc(cr, x + side * r * 0.7, y - r * 0.8, r * random.uniform(0.2, 0.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Stretches the circle into an ellipse. The path keeps its shape after the restore, since
    // cairo's saved state does not include the path, and what follows is drawn unstretched.
    cairo_scale(cr, 1, random.uniform(0.8, 1.3));
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    const double eye = r * random.uniform(0.15, 0.3);
    for (int side : {-1, 1}) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_arc(cr, x + side * r * 0.35, y - r * 0.2, eye, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
        // The pupil sits 0.3 of the eye's radius off centre and is 0.5 of it wide, reaching 0.8,
        // so it stays inside the white.
        cairo_arc(cr, x + side * r * 0.35 + eye * 0.3, y - r * 0.2, eye * 0.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, r * 0.08);
    // With y pointing down, the angles between 0 and pi are the lower half of the circle, so this
    // arc is a smile. It takes the near-black set for the last pupil.
    cairo_arc(cr, x, y + r * 0.15, r * 0.45, 0.15 * M_PI, 0.85 * M_PI);
    cairo_stroke(cr);
    if (random.uniform(0, 2)) {  // a belly patch with spots
        SetColour(cr, RandomColour(random));
        cairo_arc(cr, x, y + r * 0.6, r * 0.3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The trunk runs from 0.2 s above y to 0.6 s below it, so y lies near the foot of the crown and
// not on the ground. Four overlapping discs of one colour make the crown.
void Tree(cairo_t* cr, double x, double y, double s, cv::RNG& random) {
    cairo_set_source_rgb(cr, 0.45, 0.28, 0.1);
    cairo_rectangle(cr, x - s * 0.1, y - s * 0.2, s * 0.2, s * 0.8);
    cairo_fill(cr);
    SetColour(cr, {random.uniform(0.1, 0.4), random.uniform(0.5, 0.9), random.uniform(0.1, 0.3)});
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, x + random.uniform(-0.35, 0.35) * s, y - s * random.uniform(0.3, 0.7),
                  s * random.uniform(0.25, 0.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Here y is the ground line and x the middle. For s = 100 the walls are 100 wide and 60 high, the
// roof overhangs by 10 on each side and its ridge is 110 above the ground.
void House(cairo_t* cr, double x, double y, double s, cv::RNG& random) {
    SetColour(cr, RandomColour(random, 0.3, 1));
    cairo_rectangle(cr, x - s / 2, y - s * 0.6, s, s * 0.6);
    cairo_fill(cr);
    SetColour(cr, RandomColour(random, 0, 0.7));
    cairo_move_to(cr, x - s * 0.6, y - s * 0.6);
    cairo_line_to(cr, x, y - s * 1.1);
    cairo_line_to(cr, x + s * 0.6, y - s * 0.6);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.95);
    cairo_rectangle(cr, x - s * 0.35, y - s * 0.45, s * 0.2, s * 0.18);
    cairo_rectangle(cr, x + s * 0.15, y - s * 0.45, s * 0.2, s * 0.18);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.1);
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.3, s * 0.16, s * 0.3);
    cairo_fill(cr);
}

// Works from back to front, since each fill covers what lies under it; the order of the loops
// decides what hides what.
void DrawIllustrated(cairo_t* cr, cv::RNG& random) {
    const double top = HEADER_H, bottom = PAGE_PIXELS_H - FOOTER_H;
    SetColour(cr, RandomColour(random, 0.6, 1));
    cairo_rectangle(cr, 0, top, PAGE_PIXELS_W, bottom - top);
    cairo_fill(cr);
    // Hills, then a sun and clouds, then houses, trees and characters in front.
    for (int i = 0; i < 3; ++i) {
        SetColour(cr, {random.uniform(0.1, 0.5), random.uniform(0.4, 0.9), random.uniform(0.1, 0.4)});
        const double y = random.uniform(600, 900);
        // The outline goes up the left edge, along a curve to the right edge and down again; the
        // fill closes it along the bottom, so a hill has no gap above the footer.
        cairo_move_to(cr, 0, bottom);
        cairo_line_to(cr, 0, y);
        cairo_curve_to(cr, 250, y - random.uniform(50, 200), 550, y + random.uniform(-150, 150), PAGE_PIXELS_W,
                       y - random.uniform(0, 150));
        cairo_line_to(cr, PAGE_PIXELS_W, bottom);
        cairo_fill(cr);
    }
    const double sx = random.uniform(100, 740), sy = random.uniform(180, 320);
    cairo_set_source_rgb(cr, 1, 0.8, 0.1);
    cairo_arc(cr, sx, sy, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 8);
    for (int i = 0; i < 10; ++i) {
        // Ten rays, 36 degrees apart, start 12 outside the sun's disc of radius 50 and are stroked
        // as one path.
        const double a = i * M_PI / 5;
        cairo_move_to(cr, sx + 62 * std::cos(a), sy + 62 * std::sin(a));
        cairo_line_to(cr, sx + 90 * std::cos(a), sy + 90 * std::sin(a));
    }
    cairo_stroke(cr);
    for (int i = 0, clouds = random.uniform(1, 4); i < clouds; ++i) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        const double cx = random.uniform(60, 780), cy = random.uniform(170, 420);
        for (int j = 0; j < 4; ++j) {
            // Four overlapping discs at -42, -14, 14 and 42 from cx, the second and fourth raised
            // by 14, give a lumpy outline.
            cairo_arc(cr, cx + j * 28 - 42, cy + (j % 2) * -14, 30, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    for (int i = 0, items = random.uniform(5, 11); i < items; ++i) {
        const double x = random.uniform(70, 770), y = random.uniform(450, 1030), s = random.uniform(60, 160);
        // Two of the four values fall to the default, so about half of the items are characters.
        // They get s * 0.5 because Character takes a radius, while House and Tree take a full
        // size.
        switch (random.uniform(0, 4)) {
            case 0: House(cr, x, y, s, random); break;
            case 1: Tree(cr, x, y, s, random); break;
            default: Character(cr, x, y, s * 0.5, random); break;
        }
    }
    for (int i = 0, balloons = random.uniform(0, 5); i < balloons; ++i) {
        const double x = random.uniform(50, 790), y = random.uniform(200, 600);
        SetColour(cr, RandomColour(random));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 1.25);
        cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_line_width(cr, 2);
        // 35 is the balloon's lower end: its radius of 28 times the stretch of 1.25.
        cairo_move_to(cr, x, y + 35);
        cairo_curve_to(cr, x - 15, y + 70, x + 15, y + 90, x, y + 120);
        cairo_stroke(cr);
    }
}

// The boxes stay between x = 30 and 810 with gaps of 20. The price boxes come later and cover
// parts of some photographs.
void DrawPhotographic(cairo_t* cr, const PhotoShelf& photos, cv::RNG& random) {
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.95);
    cairo_rectangle(cr, 0, HEADER_H, PAGE_PIXELS_W, PAGE_PIXELS_H - HEADER_H - FOOTER_H);
    cairo_fill(cr);
    // One big photograph and a few small ones, in a layout that differs from page to page.
    const int layout = random.uniform(0, 3);
    std::vector<cv::Rect2d> boxes;
    if (layout == 0) {
        boxes = {{30, 125, 780, 500}, {30, 645, 380, 260}, {430, 645, 380, 260}};
    } else if (layout == 1) {
        boxes = {{30, 125, 480, 700}, {530, 125, 280, 340}, {530, 485, 280, 340}, {260, 845, 300, 200}};
    } else {
        boxes = {{30, 125, 380, 380}, {430, 125, 380, 380}, {30, 525, 780, 420}};
    }
    // Drawn once for the page, so all its photographs have either square corners or rounded ones.
    const double radius = random.uniform(0, 2) ? 0 : 30;
    for (const cv::Rect2d& box : boxes) {
        // The crop has the size of the box, so Picture scales by 1 and does not blur or distort
        // it.
        Picture(cr, photos.Crop({int(box.width), int(box.height)}, random), box, radius);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, Word(random) + " " + Word(random), 40, 1080, 34, true);
}

// Fills two columns with headings and paragraphs of made-up words, around one photograph at the
// top right.
void DrawTextHeavy(cairo_t* cr, const PhotoShelf& photos, cv::RNG& random) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, HEADER_H, PAGE_PIXELS_W, PAGE_PIXELS_H - HEADER_H - FOOTER_H);
    cairo_fill(cr);
    const cv::Rect2d photo{450, 140, 360, 260};
    Picture(cr, photos.Crop({360, 260}, random), photo, 0);
    double y = 150;
    for (int column = 0; column < 2; ++column) {
        const double x0 = column == 0 ? 40 : 450;
        // The right column starts lower because the photograph above it ends at 140 + 260 = 400.
        y = column == 0 ? 150 : 440;
        while (y < 1080) {
            cairo_set_source_rgb(cr, 0.7, 0.1, 0.2);
            Text(cr, Word(random) + " " + Word(random), x0, y + 26, 28, true);
            y += 44;
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            for (int line = 0, lines = random.uniform(3, 8); line < lines && y < 1080; ++line, y += 24) {
                // Words are added until the line has 34 characters or more. The last one adds at
                // most 10 with its space, so a line ends with 43 at most.
                std::string text;
                while (text.size() < 34) text += Word(random) + " ";
                Text(cr, text, x0, y + 18, 18);
            }
            y += 18;
        }
    }
}

// Leaves little to see between header and footer: a soft gradient, one plain shape and one word.
void DrawLowTexture(cairo_t* cr, cv::RNG& random) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, HEADER_H, 0, PAGE_PIXELS_H - FOOTER_H);
    const Rgb a = RandomColour(random, 0.5, 1), b = RandomColour(random, 0.5, 1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, b.r, b.g, b.b);
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, 0, HEADER_H, PAGE_PIXELS_W, PAGE_PIXELS_H - HEADER_H - FOOTER_H);
    cairo_fill(cr);
    // Gives up this function's own reference; the context holds another for as long as the
    // gradient is its source.
    cairo_pattern_destroy(gradient);
    SetColour(cr, RandomColour(random, 0, 0.6));
    const double x = random.uniform(200, 640), y = random.uniform(350, 700), r = random.uniform(90, 180);
    if (random.uniform(0, 2)) {
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    } else {
        // Twice r wide and 1.4 r high. The smallest, at r = 90, is 126 high, so the corner radius
        // of 40 is never cut down.
        RoundedRect(cr, x - r, y - r * 0.7, 2 * r, 1.4 * r, 40);
    }
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, Word(random), random.uniform(40, 400), random.uniform(900, 1000), 64, true);
}

// Appends to files and leaves their order to the caller.
void CollectPictures(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
    std::error_code error;
    // A wallpaper folder has contents/images/<width>x<height>.<ext>: take its largest file only.
    std::map<std::filesystem::path, std::filesystem::path> largestInFolder;
    // Errors go to the error code instead of being thrown: a missing folder ends the loop before
    // its first turn, and a failed step ends it with the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        // The comparison is exact, so only lower-case extensions count.
        if (ext != ".jpg" && ext != ".png" && ext != ".jpeg") continue;
        const auto parent = it->path().parent_path();
        if (parent.filename() == "images") {
            auto& best = largestInFolder[parent];
            // Largest means most bytes, not most pixels; on a tie the file found first stays.
            // Taking one per folder keeps the same picture in several resolutions from being drawn
            // more often than others.
            if (best.empty() || std::filesystem::file_size(it->path()) > std::filesystem::file_size(best))
                best = it->path();
        } else {
            files.push_back(it->path());
        }
    }
    for (const auto& [parent, file] : largestInFolder) files.push_back(file);
}

}  // namespace

// Call it only when all cairo contexts and surfaces are destroyed. Cairo's caches hold fontconfig
// objects, so they must be emptied before FcFini shuts fontconfig down.
void ReleaseFonts() {
    cairo_debug_reset_static_data();
    FcFini();
}

// Returns string literals, which the caller must not free; a value outside the enumeration gives
// "?".
const char* NameOf(PageDesign design) {
    switch (design) {
        case PageDesign::Illustrated: return "illustrated";
        case PageDesign::Photographic: return "photographic";
        case PageDesign::TextHeavy: return "text-heavy";
        case PageDesign::LowTexture: return "low texture";
    }
    return "?";
}

PhotoShelf::PhotoShelf(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) CollectPictures(folder, files);
    // Directories are listed in no set order. Sorting ties each index to the same file from run to
    // run, so a seed picks the same photographs as long as the files stay the same.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        cv::Mat grey;
        try {
            grey = Vision::ReadGreyPicture(file);
        } catch (const std::exception&) {
            // One picture that cannot be read is passed over; it does not end the run.
            continue;
        }
        cv::Scalar mean, deviation;
        cv::meanStdDev(grey, mean, deviation);
        if (deviation[0] < 20 || std::min(grey.cols, grey.rows) < 400) continue;  // plain or tiny: no use for a page
        // Brings the longer side down to 1200, which saves memory: 3840 by 2160 becomes 1200 by
        // 675. Smaller pictures are not enlarged.
        const double scale = 1200.0 / std::max(grey.cols, grey.rows);
        if (scale < 1) cv::resize(grey, grey, {}, scale, scale, cv::INTER_AREA);
        _photos.push_back(grey);
    }
    // Counts what passed the filters above, not the files found.
    if (_photos.size() < 10)
        throw std::runtime_error("fewer than ten photographs found: install the wallpaper packages");
}

// Makes a shelf without any files, and so without the filters and the minimum of ten; the same
// count and seed give the same pictures.
PhotoShelf PhotoShelf::Synthetic(int count, uint64_t seed) {
    PhotoShelf shelf;
    cv::RNG random(seed);
    for (int i = 0; i < count; ++i) {
        // Mat takes rows before columns while Size takes width first, so both this picture and the
        // noise below end up 900 wide and 600 high. Enlarging 36 by 24 random pixels 25 times
        // gives soft blobs.
        cv::Mat small(24, 36, CV_8U), big;
        random.fill(small, cv::RNG::UNIFORM, 0, 256);
        cv::resize(small, big, {900, 600}, 0, 0, cv::INTER_CUBIC);
        cv::Mat fine(600, 900, CV_8U);
        // Negative values are clamped to 0 in an 8-bit picture, so about half the noise is 0
        // before the blur and it only ever brightens the blobs. The sum is clamped at 255.
        random.fill(fine, cv::RNG::NORMAL, 0, 25);
        cv::GaussianBlur(fine, fine, {0, 0}, 1.5);
        shelf._photos.push_back(big + fine);
    }
    return shelf;
}

// Picks a photograph, a random part of it in the wanted proportions, and scales that to exactly
// the size asked for. The result has its own pixels, so changing it leaves the shelf alone.
cv::Mat PhotoShelf::Crop(cv::Size size, cv::RNG& random) const {
    const cv::Mat& photo = At(random.uniform(0, int(_photos.size())));
    // At least the crop's size, at most all of the photograph, in the crop's proportions.
    const double aspect = double(size.width) / size.height;
    // The widest part that fits both ways. For a crop of 380 by 260 from 1200 by 675, the height
    // allows only 675 * 380 / 260, about 986.
    const double maxW = std::min<double>(photo.cols, photo.rows * aspect);
    // The part takes 35 to 100 percent of that width, here 345 to 986. A small part can be
    // narrower than the crop and is then enlarged.
    const double w = random.uniform(0.35, 1.0) * maxW, h = w / aspect;
    const cv::Rect2d area{random.uniform(0.0, photo.cols - w), random.uniform(0.0, photo.rows - h), w, h};
    cv::Mat crop;
    cv::resize(photo(cv::Rect(area)), crop, size, 0, 0, cv::INTER_AREA);
    // Mirrors left and right in about one case out of three.
    if (random.uniform(0, 3) == 0) cv::flip(crop, crop, 1);
    return crop;
}

// Uses a generator of its own, so the design of a page can be asked for without drawing it and
// agrees with what Draw makes for the same number and seed.
PageDesign PageArtist::DesignOf(int number, uint64_t seed) {
    cv::RNG random(seed * 7919 + number * 104729 + 17);
    const double pick = random.uniform(0.0, 1.0);
    // The limits add up: 10 percent low texture, 17 text-heavy, 35 illustrated and the remaining
    // 38 photographic. A pick of 0.3 gives an illustrated page.
    if (pick < 0.1) return PageDesign::LowTexture;
    if (pick < 0.27) return PageDesign::TextHeavy;
    if (pick < 0.62) return PageDesign::Illustrated;
    return PageDesign::Photographic;
}

cv::Mat PageArtist::Draw(int number, uint64_t seed) const {
    // Cairo draws straight into this buffer, so it must live, and keep its size, until the surface
    // is destroyed.
    cv::Mat bgra(PAGE_PIXELS_H, PAGE_PIXELS_W, CV_8UC4, cv::Scalar::all(255));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(bgra.data, CAIRO_FORMAT_RGB24, bgra.cols, bgra.rows,
                                                                   static_cast<int>(bgra.step));
    cairo_t* cr = cairo_create(surface);
    cv::RNG random(seed * 1000003 + number * 7 + 1);
    switch (DesignOf(number, seed)) {
        case PageDesign::Illustrated: DrawIllustrated(cr, random); break;
        case PageDesign::Photographic: DrawPhotographic(cr, _photos, random); break;
        case PageDesign::TextHeavy: DrawTextHeavy(cr, _photos, random); break;
        case PageDesign::LowTexture: DrawLowTexture(cr, random); break;
    }
    // Comes last so that header, footer and price boxes lie over whatever the design has put
    // there.
    DrawFurniture(cr, number, random);
    cairo_destroy(cr);
    // Finishes any pending drawing, so that the pixels are complete when they are read below.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    cv::Mat grey;
    // Writes into a new picture, so the returned page does not depend on the buffer cairo used.
    cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
    return grey;
}

}  // namespace KIVO::CameraBench
