#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace KIVO {

/// A picture in main memory. Safe to make and use on any thread.
class Image {
public:
    /// No side of a decoded picture is longer than this.
    static constexpr int MAX_SIDE = 8192;

    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// From PNG or JPEG bytes. Nothing for other, damaged or absurdly large pictures.
    static std::optional<Image> Decode(std::string_view bytes);
    std::string EncodePng() const;
    /// Drops the alpha channel. `quality` is from 1 to 100.
    std::string EncodeJpeg(int quality = 90) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _pixels.empty(); }

    /// Counted from the lower left, like screen positions.
    Color32& At(int x, int y) { return _pixels[IndexOf(x, y)]; }
    const Color32& At(int x, int y) const { return _pixels[IndexOf(x, y)]; }
    /// RGBA without padding, the top row first as in a file or a camera frame.
    Color32* Data() { return _pixels.data(); }
    const Color32* Data() const { return _pixels.data(); }

    /// The part whose lower left corner is (x, y). It must lie inside the picture.
    Image Cropped(int x, int y, int width, int height) const;

    bool operator==(const Image&) const = default;

private:
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(_height - 1 - y) * _width + x; }

    int _width = 0, _height = 0;
    std::vector<Color32> _pixels;
};

}  // namespace KIVO
