#pragma once

#include <map>
#include <string>

#include "content/demo/cairo_canvas.h"
#include "content/demo/demo_catalogue.h"
#include "content/demo/demo_models.h"

namespace KIVO::Content {

/// Draws the pages of the demo catalogue as a children's toy catalogue prints them: a picture of the theme's world
/// behind, a card for each product with its picture, title and number, and the page number. Every page gets its own
/// scattering of details, so that a camera can tell each from every other.
class PagePainter {
public:
    static constexpr int WIDTH = 1000, HEIGHT = 1414;  ///< pixels of one page, in the proportions of A4

    /// `photos` holds a PNG of each product on white, where there is one; the others are sketched.
    PagePainter(const std::vector<DemoProduct>& products, const std::vector<DemoTheme>& themes,
                std::map<std::string, std::string> photos = {});

    void Paint(CairoCanvas& canvas, const DemoCatalogue& catalogue, const DemoPage& page, float offsetX = 0) const;

private:
    void Background(CairoCanvas& canvas, const DemoTheme& theme, uint32_t seed, float x0) const;
    void Card(CairoCanvas& canvas, const DemoProduct& product, bool german, Rect area, uint32_t seed) const;
    void ComingSoon(CairoCanvas& canvas, bool german, uint32_t seed, float x0, int number) const;

    std::map<std::string, const DemoProduct*> _products;
    std::map<std::string, DemoTheme> _themes;
    std::map<std::string, std::string> _photos;
};

}  // namespace KIVO::Content
