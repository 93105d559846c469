#pragma once

#include <filesystem>
#include <string>

#include <cairo.h>

#include "engine/math.h"

namespace KIVO::Content {

/// A picture drawn with Cairo, in pixels from the upper left.
class CairoCanvas {
public:
    CairoCanvas(int width, int height);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* Context() const { return _cairo; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// In the current colour, with its baseline starting at `origin`; `size` in pixels.
    void Text(const std::string& text, Vec2 origin, float size, bool bold);
    /// Like `Text`, centred on `middle` along x.
    void CentredText(const std::string& text, Vec2 middle, float size, bool bold);
    void RoundedRectangle(Rect area, float radius);
    /// Paints a PNG centred in `area`, as large as fits without changing its proportions. Throws `FormatException`
    /// for bytes that are no PNG.
    void Picture(const std::string& png, Rect area);

    /// Throws `IOException`.
    void WritePng(const std::filesystem::path& file) const;
    std::string Png() const;

private:
    int _width, _height;
    cairo_surface_t* _surface;
    cairo_t* _cairo;
};

}  // namespace KIVO::Content
