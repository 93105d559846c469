/*
 * Lays the products out four to a row, each as its photo or, without one, a sketch of the model,
 * with number and title beneath, and saves the grid as a PNG.
 */
#include "content/demo/contact_sheet.h"

#include "base/files.h"
#include "content/demo/cairo_canvas.h"
#include "content/demo/model_sketch.h"

namespace KIVO::Content {

void WriteContactSheet(const std::vector<DemoProduct>& products, const std::map<std::string, std::string>& photos,
                       const std::filesystem::path& file) {
    constexpr int COLUMNS = 4, CELL = 360, LABEL = 50;
    // Rounds up, so 12 products take 3 rows and 13 take 4.
    const int rows = int((products.size() + COLUMNS - 1) / COLUMNS);
    CairoCanvas canvas(COLUMNS * CELL, rows * (CELL + LABEL));
    cairo_t* cairo = canvas.Context();
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    for (size_t i = 0; i < products.size(); ++i) {
        // The row is an integer division before the cast: index 5 lands in column 1 of row 1, at x
        // 360 and y 410.
        const float x = float(i % COLUMNS) * CELL, y = float(i / COLUMNS) * (CELL + LABEL);
        const Rect area{x + 10, y + 10, CELL - 20, CELL - 20};
        if (const auto photo = photos.find(products[i].id); photo != photos.end()) {
            canvas.Picture(photo->second, area);
        } else {
            SketchModel(cairo, products[i].model.Make(false), area);
        }
        cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
        canvas.Text(products[i].id + "  " + products[i].titleEnglish, {x + 14, y + CELL + 30}, 20, false);
    }
    std::filesystem::create_directories(file.parent_path());
    canvas.WritePng(file);
}

}  // namespace KIVO::Content
