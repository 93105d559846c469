/*
 * Turns pictures, already decoded or read from a file, into one-channel grey matrices that own
 * their pixels.
 */
#include "vision/picture.h"

#include <stdexcept>

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

#include "base/files.h"
#include "engine/render/image.h"

namespace KIVO::Vision {

cv::Mat GreyOf(const Image& picture) {
    if (picture.IsEmpty()) return {};
    // Only a view of the picture's pixels, which cvtColor reads; the const_cast is there because
    // cv::Mat takes no const pointer.
    const cv::Mat rgba(picture.Height(), picture.Width(), CV_8UC4, const_cast<Color32*>(picture.Data()));
    cv::Mat grey;
    cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
    return grey;
}

cv::Mat ReadGreyPicture(const std::filesystem::path& file) {
    const auto bytes = TryReadFile(file);
    if (!bytes) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    const auto picture = Image::Decode(*bytes);
    if (!picture) throw std::runtime_error(fmt::format("{} is not a picture", file.string()));
    return GreyOf(*picture);
}

}  // namespace KIVO::Vision
