#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::CameraBench {

/// A printed page is this many pixels wide and high: 21 by 29.7 units at 40 pixels a unit.
inline constexpr int PAGE_PIXELS_W = 840, PAGE_PIXELS_H = 1188;
inline constexpr double PAGE_UNITS_W = 21.0;
inline constexpr double UNITS_PER_PIXEL = PAGE_UNITS_W / PAGE_PIXELS_W;

/// What fills a page between the shared header and footer.
enum class PageDesign { Illustrated, Photographic, TextHeavy, LowTexture };
const char* NameOf(PageDesign design);

/// Photographs in 8-bit grey, at most 1200 pixels on their longer side, for the photographic pages and the prints that
/// lie on the table.
class PhotoShelf {
public:
    /// One photograph a wallpaper folder (which holds one picture in many sizes) and each loose picture file. Throws
    /// when fewer than ten are found.
    explicit PhotoShelf(const std::vector<std::string>& folders);
    /// Stands in for the photographs with drawn noise pictures, for tests that must not depend on the system's files.
    static PhotoShelf Synthetic(int count, uint64_t seed);

    const cv::Mat& At(size_t index) const { return _photos[index % _photos.size()]; }
    size_t Size() const { return _photos.size(); }
    /// A crop of a random photograph, `size` pixels, taken at a random place and scale.
    cv::Mat Crop(cv::Size size, cv::RNG& random) const;

private:
    PhotoShelf() = default;
    std::vector<cv::Mat> _photos;
};

/// Draws catalogue pages: every page of every edition carries the same header, footer and price-box frames; what lies
/// between them is the page's own, drawn from `seed` and the page number.
class PageArtist {
public:
    explicit PageArtist(const PhotoShelf& photos) : _photos(photos) {}

    /// The design of page `number` of the edition drawn from `seed`: mostly illustrated and photographic, one in six
    /// text-heavy, one in ten low in texture.
    static PageDesign DesignOf(int number, uint64_t seed);

    /// The page in 8-bit grey, PAGE_PIXELS_W by PAGE_PIXELS_H.
    cv::Mat Draw(int number, uint64_t seed) const;

private:
    const PhotoShelf& _photos;
};

/// Cairo and fontconfig keep the fonts that the pages used until the end of the program; this lets them go, so that
/// a leak check sees no leak. Draw no page after it.
void ReleaseFonts();

}  // namespace KIVO::CameraBench
