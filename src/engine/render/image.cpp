/*
 * Converts pictures between PNG or JPEG bytes and rows of RGBA pixels in memory. `Decode` checks
 * the format and the size before it unpacks anything, while the encoders stream their output
 * through `Append` into a string. Rows are stored top first, as stb reads and writes them, and
 * `At` flips y for callers who count from below.
 */
#include "engine/render/image.h"

#include <climits>
#include <cstring>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace KIVO {
namespace {

constexpr int CHANNELS = 4;
constexpr int64_t MAX_PIXELS = 32'000'000;

void Append(void* text, void* bytes, int count) {
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), count);
}

}  // namespace

// A negative side becomes 0 and gives an empty picture. The product is worked out in `size_t`, so
// large sides do not overflow `int`.
Image::Image(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(static_cast<size_t>(_width) * _height, fill) {}

std::optional<Image> Image::Decode(std::string_view bytes) {
    // The decoder knows more formats, but those are not meant for bytes from a server.
    const bool known = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
    if (!known || bytes.size() > INT_MAX) return std::nullopt;

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return std::nullopt;
    // Only the header has been read so far, so an oversized picture is refused before memory is
    // spent on it. Both limits count: 8192 x 3906 passes, but 8192 x 3907 is 32,006,144 pixels and
    // fails.
    if (width > MAX_SIDE || height > MAX_SIDE || int64_t{width} * height > MAX_PIXELS) return std::nullopt;

    // Asking for four channels makes stb expand grey or RGB pictures to RGBA; `channels` still
    // reports what the file had.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, CHANNELS), stbi_image_free);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::memcpy(image.Data(), decoded.get(), image._pixels.size() * CHANNELS);
    return image;
}

std::string Image::EncodePng() const {
    std::string bytes;
    if (!IsEmpty()) stbi_write_png_to_func(Append, &bytes, _width, _height, CHANNELS, Data(), _width * CHANNELS);
    return bytes;
}

std::string Image::EncodeJpeg(int quality) const {
    std::string bytes;
    if (!IsEmpty()) stbi_write_jpg_to_func(Append, &bytes, _width, _height, CHANNELS, Data(), quality);
    return bytes;
}

Image Image::Cropped(int x, int y, int width, int height) const {
    Image part(width, height);
    if (part.IsEmpty()) return part;
    // Rows are contiguous, so each is copied whole. With a height of 10, y = 2 and a part 3 high,
    // row 0 comes from stored row 7 and lands in stored row 2.
    for (int row = 0; row < height; ++row) std::copy_n(&At(x, y + row), width, &part.At(0, row));
    return part;
}

}  // namespace KIVO
