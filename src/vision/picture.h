#pragma once

#include <filesystem>

#include <opencv2/core.hpp>

namespace KIVO {
class Image;
}

namespace KIVO::Vision {

/// The picture in 8-bit grey, the top row first.
cv::Mat GreyOf(const Image& picture);

/// The PNG or JPEG file in 8-bit grey. Throws `std::runtime_error` when it cannot be read or decoded.
cv::Mat ReadGreyPicture(const std::filesystem::path& file);

}  // namespace KIVO::Vision
