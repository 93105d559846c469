/*
 * Draws text, paths and PNG pictures into an image in memory and encodes it as a PNG. One Cairo
 * context serves the whole life of a canvas, so colour, font and path carry over from one call to
 * the next; `Picture` alone restores the state it changes. Failures that Cairo reports as status
 * values become exceptions in `Picture` and `Png`.
 */
#include "content/demo/cairo_canvas.h"

#include <cstring>
#include <numbers>

#include "base/errors.h"
#include "base/files.h"

namespace KIVO::Content {

CairoCanvas::CairoCanvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      _cairo(cairo_create(_surface)) {
    // A new image surface starts black, so it is painted white; this also leaves white as the
    // current colour.
    cairo_set_source_rgb(_cairo, 1, 1, 1);
    cairo_paint(_cairo);
}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(_cairo);
    cairo_surface_destroy(_surface);
}

void CairoCanvas::Text(const std::string& text, Vec2 origin, float size, bool bold) {
    cairo_select_font_face(_cairo, "Lato", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(_cairo, size);
    cairo_move_to(_cairo, origin.x, origin.y);
    cairo_show_text(_cairo, text.c_str());
}

void CairoCanvas::CentredText(const std::string& text, Vec2 middle, float size, bool bold) {
    cairo_select_font_face(_cairo, "Lato", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(_cairo, size);
    cairo_text_extents_t extents;
    cairo_text_extents(_cairo, text.c_str(), &extents);
    // Face and size were set above because the measuring depends on them. An advance of 80 around
    // a middle of 200 starts the text at 160.
    Text(text, {middle.x - float(extents.x_advance) / 2, middle.y}, size, bold);
}

void CairoCanvas::RoundedRectangle(Rect area, float radius) {
    constexpr double QUARTER = std::numbers::pi / 2;
    // Keeps the first arc from being joined to an earlier point. The arcs run clockwise from the
    // upper right, as y points down, and Cairo adds the straight edges; filling or stroking is
    // left to the caller.
    cairo_new_sub_path(_cairo);
    cairo_arc(_cairo, area.x + area.width - radius, area.y + radius, radius, -QUARTER, 0);
    cairo_arc(_cairo, area.x + area.width - radius, area.y + area.height - radius, radius, 0, QUARTER);
    cairo_arc(_cairo, area.x + radius, area.y + area.height - radius, radius, QUARTER, 2 * QUARTER);
    cairo_arc(_cairo, area.x + radius, area.y + radius, radius, 2 * QUARTER, 3 * QUARTER);
    cairo_close_path(_cairo);
}

namespace {
struct PngReader {
    const std::string& bytes;
    size_t at = 0;
};
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto& reader = *static_cast<PngReader*>(closure);
    // `at` never passes the size, so the subtraction cannot wrap; with 2 bytes left, a request for
    // 4 fails.
    if (reader.bytes.size() - reader.at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader.bytes.data() + reader.at, length);
    reader.at += length;
    return CAIRO_STATUS_SUCCESS;
}
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void CairoCanvas::Picture(const std::string& png, Rect area) {
    PngReader reader{png};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    // Cairo returns an error surface instead of null, so the status must be asked.
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        throw FormatException("a picture is no PNG");
    }
    const double width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    // The smaller ratio makes both sides fit: 200 x 100 in a 100 x 100 area gives 0.5, so 100 x 50
    // with 25 free above and below.
    const double scale = std::min(area.width / width, area.height / height);
    cairo_save(_cairo);
    cairo_translate(_cairo, area.x + (area.width - width * scale) / 2, area.y + (area.height - height * scale) / 2);
    cairo_scale(_cairo, scale, scale);
    cairo_set_source_surface(_cairo, picture, 0, 0);
    cairo_paint(_cairo);
    cairo_restore(_cairo);
    cairo_surface_destroy(picture);
}

std::string CairoCanvas::Png() const {
    cairo_surface_flush(_surface);
    std::string png;
    if (cairo_surface_write_to_png_stream(_surface, Append, &png) != CAIRO_STATUS_SUCCESS) {
        throw IOException("a picture could not be encoded");
    }
    return png;
}

void CairoCanvas::WritePng(const std::filesystem::path& file) const {
    WriteFileAtomically(file, Png());
}

}  // namespace KIVO::Content
