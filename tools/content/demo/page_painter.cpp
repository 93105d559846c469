/*
 * Paints one catalogue page at a horizontal offset, so that two pages can share a canvas. `Paint`
 * derives a seed from the page number and locale and hands it down; each helper starts its own
 * `Dice` from it for the scattered details. A page with a theme gets `Background`, a banner and a
 * `Card` per product, one without gets `ComingSoon`, and the page number goes on top of either.
 * Layers cover each other, so the order of drawing matters throughout.
 */
#include "content/demo/page_painter.h"

#include <numbers>

#include "content/demo/model_sketch.h"

namespace KIVO::Content {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

/// The same seed always gives the same details.
class Dice {
public:
    // Multiplying spreads neighbouring seeds apart, which matters because the cards of a page use
    // seed, seed + 1 and so on. The arithmetic wraps at 32 bits, as unsigned numbers may.
    explicit Dice(uint32_t seed) : _state(seed * 2654435761u + 1) {}
    // Each call moves the state on, so adding or removing a draw changes the details drawn after
    // it. The upper 24 bits are used: they fit a float exactly, give 0 up to but not including 1,
    // and the low bits of such a generator repeat soonest.
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return float(_state >> 8) / float(1 << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t _state;
};

// Takes 0xRRGGBB: 0xffd23f becomes 255, 210 and 63, each divided by 255.
void Rgb(cairo_t* cairo, uint32_t hex, double alpha = 1) {
    cairo_set_source_rgba(cairo, (hex >> 16 & 255) / 255.0, (hex >> 8 & 255) / 255.0, (hex & 255) / 255.0, alpha);
}

void Cloud(cairo_t* cairo, float x, float y, float size) {
    cairo_set_source_rgb(cairo, 1, 1, 1);
    for (const auto& [dx, dy, r] :
         {std::tuple(0.0f, 0.0f, 0.5f), {0.45f, 0.1f, 0.38f}, {-0.45f, 0.12f, 0.35f}, {0.15f, -0.3f, 0.36f}}) {
        // Without a new sub-path, Cairo would join each circle to the end of the one before with a
        // line. Offsets and radii are fractions of `size`.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + dx * size, y + dy * size, r * size, 0, TAU);
    }
    cairo_fill(cairo);
}

void Star(cairo_t* cairo, float x, float y, float size, float turn) {
    cairo_new_path(cairo);
    // Ten points take turns between the full radius and 0.4 of it, which makes five tips. `turn`
    // is in radians; since y grows downward, -TAU / 4 sets the first tip straight up.
    for (int i = 0; i < 10; ++i) {
        const double angle = turn + i * TAU / 10;
        const double r = i % 2 ? size * 0.4 : size;
        cairo_line_to(cairo, x + r * std::cos(angle), y + r * std::sin(angle));
    }
    cairo_close_path(cairo);
    cairo_fill(cairo);
}

}  // namespace

PagePainter::PagePainter(const std::vector<DemoProduct>& products, const std::vector<DemoTheme>& themes,
                         std::map<std::string, std::string> photos)
    : _photos(std::move(photos)) {
    // Pointers into the caller's vector are kept, so `products` must outlive the painter and must
    // not be resized meanwhile. Themes are copied and photos moved in. If an id occurs twice, the
    // last one counts.
    for (const auto& product : products) _products[product.id] = &product;
    for (const auto& theme : themes) _themes[theme.id] = theme;
}

void PagePainter::Background(CairoCanvas& canvas, const DemoTheme& theme, uint32_t seed, float x0) const {
    cairo_t* c = canvas.Context();
    Dice dice(seed);
    const float w = WIDTH, h = HEIGHT;
    if (theme.id == "space") {
        Rgb(c, 0x141a40);
        cairo_rectangle(c, x0, 0, w, h);
        cairo_fill(c);
        for (int i = 0; i < 160; ++i) {
            Rgb(c, dice.Next() < 0.7f ? 0xffffff : 0xffe27a, dice.Range(0.5f, 1));
            Star(c, x0 + dice.Range(0, w), dice.Range(0, h), dice.Range(3, 11), dice.Range(0, 6));
        }
        for (int i = 0; i < 3; ++i) {
            const float x = x0 + dice.Range(80, w - 80), y = dice.Range(200, h - 100), r = dice.Range(30, 90);
            const uint32_t colors[] = {0xe0703a, 0x7bc4c4, 0xc79bdb, 0xd8c36a};
            // An upper end of 3.99 cut to a whole number gives 0 to 3, an index that fits the four
            // colours; with five colours it is 4.99.
            Rgb(c, colors[size_t(dice.Range(0, 3.99f))]);
            cairo_arc(c, x, y, r, 0, TAU);
            cairo_fill(c);
            cairo_save(c);
            cairo_translate(c, x, y);
            cairo_scale(c, 1.8, 0.45);
            Rgb(c, 0xffffff, 0.7);
            cairo_set_line_width(c, 5);
            cairo_arc(c, 0, 0, r, 0, TAU);
            cairo_restore(c);
            cairo_stroke(c);
        }
    } else if (theme.id == "rescue") {
        Rgb(c, 0xfde3c8);
        cairo_rectangle(c, x0, 0, w, h);
        cairo_fill(c);
        float x = x0;
        while (x < x0 + w) {
            // Each front is drawn 6 narrower than its plot `bw`, which leaves a gap to the next
            // house. Its foot is at h - 180, where the street begins.
            const float bw = dice.Range(70, 150), bh = dice.Range(300, 800);
            const uint32_t fronts[] = {0xb9c4cf, 0x8e9aab, 0xd7b49e, 0xa3b18a};
            Rgb(c, fronts[size_t(dice.Range(0, 3.99f))]);
            cairo_rectangle(c, x, h - 180 - bh, bw - 6, bh);
            cairo_fill(c);
            // Windows are 18 by 26, so these limits end them above h - 184 and at least 6 short of
            // the front's right edge. A plot 100 wide gets two columns, at 12 and 44.
            for (float wy = h - 160 - bh; wy < h - 210; wy += 46) {
                for (float wx = x + 12; wx < x + bw - 30; wx += 32) {
                    Rgb(c, dice.Next() < 0.4f ? 0xffe27a : 0x4a5568);
                    cairo_rectangle(c, wx, wy, 18, 26);
                    cairo_fill(c);
                }
            }
            x += bw;
        }
        Rgb(c, 0x3c3c44);
        cairo_rectangle(c, x0, h - 180, w, 180);
        cairo_fill(c);
        Rgb(c, 0xffffff);
        for (float dash = x0 + dice.Range(0, 60); dash < x0 + w; dash += 120) {
            cairo_rectangle(c, dash, h - 95, 60, 12);
            cairo_fill(c);
        }
    } else {
        // Harbour and farm: sky above, sea or fields below.
        const bool farm = theme.id == "farm";
        Rgb(c, farm ? 0xbfe6ff : 0xa8dcf5);
        cairo_rectangle(c, x0, 0, w, h);
        cairo_fill(c);
        Rgb(c, 0xffd23f);
        cairo_arc(c, x0 + dice.Range(120, w - 120), dice.Range(260, 420), dice.Range(50, 80), 0, TAU);
        cairo_fill(c);
        for (int i = 0; i < 5; ++i) Cloud(c, x0 + dice.Range(40, w - 40), dice.Range(230, 650), dice.Range(40, 90));
        const float ground = h * 0.55f;
        // Bands run from far to near. Each is filled down to the page's bottom and the next covers
        // its lower part, so a strip of about 110 stays visible. They start at 777.7, and the last
        // at 1327.7.
        for (int band = 0; band < 6; ++band) {
            const float y = ground + band * 110.0f;
            const uint32_t seaColors[] = {0x3d8fd1, 0x2f7fc1, 0x2a6fb0, 0x24609e, 0x1f5590, 0x1a4a80};
            const uint32_t fieldColors[] = {0x8fcf5a, 0x7cc04d, 0x6bb144, 0x5ea43d, 0x54963a, 0x4a8a34};
            Rgb(c, farm ? fieldColors[band] : seaColors[band]);
            cairo_move_to(c, x0, y);
            const float amplitude = farm ? dice.Range(30, 70) : 14;
            // Whole waves across the page's width: long hills on the farm, short swell at sea. In
            // the curve below, `band * 1.3` shifts the phase so that crests do not line up, and
            // the small random part roughens the line.
            const float waves = farm ? dice.Range(1, 2.5f) : dice.Range(6, 10);
            for (float x = 0; x <= w; x += 10) {
                cairo_line_to(c, x0 + x,
                              y + amplitude * std::sin(x / w * waves * TAU + band * 1.3 + dice.Range(0, 0.05f)));
            }
            cairo_line_to(c, x0 + w, h);
            cairo_line_to(c, x0, h);
            cairo_close_path(c);
            cairo_fill(c);
        }
        for (int i = 0; i < 40; ++i) {
            const float x = x0 + dice.Range(10, w - 10), y = dice.Range(ground + 40, h - 20);
            if (farm) {
                const uint32_t petals[] = {0xff6f91, 0xffffff, 0xffd23f, 0xb57edc};
                Rgb(c, petals[size_t(dice.Range(0, 3.99f))]);
                // Five circles of radius 5 sit on a ring of radius 7, and the yellow middle is
                // painted after them to cover where they meet.
                for (int k = 0; k < 5; ++k) {
                    cairo_arc(c, x + 7 * std::cos(k * TAU / 5), y + 7 * std::sin(k * TAU / 5), 5, 0, TAU);
                    cairo_fill(c);
                }
                Rgb(c, 0xf2a30f);
                cairo_arc(c, x, y, 4, 0, TAU);
                cairo_fill(c);
            } else {
                Rgb(c, 0xffffff, 0.8);
                cairo_set_line_width(c, 3);
                cairo_arc(c, x, y, dice.Range(8, 16), 0.2 * TAU, 0.45 * TAU);
                cairo_stroke(c);
            }
        }
        for (int i = 0; i < 6; ++i) {  // birds
            const float x = x0 + dice.Range(40, w - 40), y = dice.Range(200, 600), s = dice.Range(10, 22);
            Rgb(c, 0x333333);
            cairo_set_line_width(c, 3);
            cairo_move_to(c, x - s, y);
            cairo_curve_to(c, x - s / 2, y - s / 2, x - s / 4, y - s / 2, x, y);
            cairo_curve_to(c, x + s / 4, y - s / 2, x + s / 2, y - s / 2, x + s, y);
            cairo_stroke(c);
        }
    }
}

// Throws `std::out_of_range` if the product's theme is not among those given to the constructor.
// Shadow, white face and border come first, then the picture, with texts and badges over it.
void PagePainter::Card(CairoCanvas& canvas, const DemoProduct& product, bool german, Rect area, uint32_t seed) const {
    cairo_t* c = canvas.Context();
    const DemoTheme& theme = _themes.at(product.theme);
    Dice dice(seed);
    Rgb(c, 0x000000, 0.18);
    canvas.RoundedRectangle({area.x + 8, area.y + 10, area.width, area.height}, 36);
    cairo_fill(c);
    Rgb(c, 0xffffff);
    canvas.RoundedRectangle(area, 36);
    // The path is kept so that the border follows the same rounded outline.
    cairo_fill_preserve(c);
    Rgb(c, theme.color);
    cairo_set_line_width(c, 8);
    cairo_stroke(c);

    const float titleSpace = 130;
    // On a card 520 high the picture takes 350, from 30 to 380; the title follows at 440 and the
    // number at 484.
    const Rect pictureArea{area.x + 30, area.y + 30, area.width - 60, area.height - titleSpace - 40};
    if (const auto photo = _photos.find(product.id); photo != _photos.end()) {
        canvas.Picture(photo->second, pictureArea);
    } else {
        // The seed matters just here: it turns each sketch a little differently, while a card with
        // a photo looks the same for every seed.
        SketchModel(c, product.model.Make(false), pictureArea, dice.Range(-45, -20), dice.Range(18, 28));
    }

    Rgb(c, 0x222222);
    canvas.Text(german ? product.titleGerman : product.titleEnglish, {area.x + 34, area.y + area.height - 80}, 38,
                true);
    Rgb(c, 0x555555);
    canvas.Text(fmt::format("No. {}   ·   {} {}   ·   {} cm", product.id, product.model.PartCount(),
                            german ? "Teile" : "parts", product.sizeInCm),
                {area.x + 34, area.y + area.height - 36}, 24, false);

    // The age badge, and a flash for the models that build themselves.
    Rgb(c, 0xffd23f);
    cairo_arc(c, area.x + area.width - 70, area.y + 70, 46, 0, TAU);
    cairo_fill(c);
    Rgb(c, 0x222222);
    canvas.CentredText(product.heavy ? "6+" : "4+", {area.x + area.width - 70, area.y + 84}, 38, true);
    if (product.animated) {
        Rgb(c, theme.color);
        Star(c, area.x + 80, area.y + 80, 56, -TAU / 4);
        Rgb(c, 0xffffff);
        canvas.CentredText("3D!", {area.x + 80, area.y + 92}, 30, true);
    }
}

void PagePainter::ComingSoon(CairoCanvas& canvas, bool german, uint32_t seed, float x0, int number) const {
    cairo_t* c = canvas.Context();
    Dice dice(seed);
    Rgb(c, 0xfff4d6);
    cairo_rectangle(c, x0, 0, WIDTH, HEIGHT);
    cairo_fill(c);
    for (int i = 0; i < 60; ++i) {
        const uint32_t confetti[] = {0xe0452b, 0x2f7fc1, 0x4aa04a, 0xffd23f, 0xb57edc};
        Rgb(c, confetti[size_t(dice.Range(0, 4.99f))]);
        cairo_save(c);
        cairo_translate(c, x0 + dice.Range(0, WIDTH), dice.Range(0, HEIGHT));
        cairo_rotate(c, dice.Range(0, 6));
        cairo_rectangle(c, -10, -4, dice.Range(14, 30), 8);
        // Cairo transforms points as they are added to the path, so the strip stays turned after
        // the restore, and the next one starts from an unturned page.
        cairo_restore(c);
        cairo_fill(c);
    }
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows: `i % 2` picks the column and `i / 2` the row. The boxes start
        // at 90 and 520 and the right one ends at 910, which leaves 90 on both sides and 40
        // between them.
        const Rect box{x0 + 90 + float(i % 2) * 430, 420 + float(i / 2) * 430, 390, 390};
        Rgb(c, 0xffffff);
        canvas.RoundedRectangle(box, 30);
        cairo_fill_preserve(c);
        Rgb(c, 0xcccccc);
        cairo_set_line_width(c, 6);
        double dash = 18;
        cairo_set_dash(c, &dash, 1, 0);
        cairo_stroke(c);
        // The dash pattern stays with the context, so without this reset later strokes, on other
        // pages too, would be dashed.
        cairo_set_dash(c, nullptr, 0, 0);
        Rgb(c, 0xbbbbbb);
        canvas.CentredText("?", {box.x + box.width / 2, box.y + box.height / 2 + 70}, 200, true);
    }
    Rgb(c, 0x333333);
    canvas.CentredText(german ? "Bald mehr!" : "More coming soon!", {x0 + WIDTH / 2.0f, 260}, 76, true);
    canvas.CentredText(german ? "Neue Modelle zum Bauen" : "New models to build", {x0 + WIDTH / 2.0f, 340}, 40, false);
    (void)number;
}

void PagePainter::Paint(CairoCanvas& canvas, const DemoCatalogue& catalogue, const DemoPage& page, float x0) const {
    cairo_t* c = canvas.Context();
    // The locale's hash gives the same page number a different scattering in each language. It is
    // cut to 16 bits and so alters just the lower half of the seed.
    const uint32_t seed = uint32_t(page.number * 7919) ^ uint32_t(std::hash<std::string>{}(catalogue.locale) & 0xffff);
    if (page.theme.empty()) {
        ComingSoon(canvas, catalogue.german, seed, x0, page.number);
    } else {
        // An unknown theme id throws here, and an unknown product id does so at `_products.at`
        // below.
        const DemoTheme& theme = _themes.at(page.theme);
        Background(canvas, theme, seed, x0);
        // The banner with the theme's name.
        Rgb(c, theme.color);
        canvas.RoundedRectangle({x0 + 40, 40, WIDTH - 80, 140}, 40);
        cairo_fill(c);
        Rgb(c, 0xffffff);
        canvas.Text(catalogue.german ? theme.titleGerman : theme.titleEnglish, {x0 + 80, 135}, 64, true);
        canvas.Text("Kivo", {x0 + WIDTH - 190, 130}, 44, true);

        const size_t count = page.products.size();
        for (size_t i = 0; i < count; ++i) {
            // The layout suits one or two products. Two cards span 230 to 750 and 790 to 1310; a
            // third would start at 1350 and run off the page, which is 1414 high.
            const float top = 230 + float(i) * 560;
            const float height = count == 1 ? 900 : 520;
            // Two cards, each 790 wide, are staggered: the first leaves 60 free on the left, the
            // second 60 on the right. A single card is 880 wide and centred.
            const float inset = count == 1 ? 60 : (i % 2 ? 150 : 60);
            const float width = count == 1 ? WIDTH - 120.0f : WIDTH - 210.0f;
            Card(canvas, *_products.at(page.products[i]), catalogue.german, {x0 + inset, top, width, height},
                 seed + uint32_t(i));
        }
    }
    // The page number, in the outer corner.
    const float cornerX = page.number % 2 ? x0 + WIDTH - 80 : x0 + 80;
    Rgb(c, 0xffffff);
    cairo_arc(c, cornerX, HEIGHT - 70, 40, 0, TAU);
    cairo_fill(c);
    Rgb(c, 0x222222);
    canvas.CentredText(std::to_string(page.number), {cornerX, HEIGHT - 56}, 36, true);
}

}  // namespace KIVO::Content
