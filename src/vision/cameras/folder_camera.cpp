/*
 * Serves a folder's pictures as camera frames. The constructor lists the files once, so later
 * additions are not seen, and each read decodes one file afresh.
 */
#include "vision/cameras/folder_camera.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

#include "base/files.h"
#include "engine/render/image.h"

namespace KIVO::Vision {

std::vector<std::filesystem::path> PictureFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With `error` passed, a missing folder yields no entries instead of throwing here; the
    // constructor turns the empty list into its own error.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg" || extension == ".jpeg")) {
            files.push_back(entry.path());
        }
    }
    // Directory entries come in no set order. Paths compare as text, so 10.png sorts before 2.png.
    std::sort(files.begin(), files.end());
    return files;
}

cv::Mat ReadColourPicture(const std::filesystem::path& file) {
    const auto bytes = TryReadFile(file);
    const auto picture = bytes ? Image::Decode(*bytes) : std::nullopt;
    if (!picture) return {};
    const cv::Mat rgba(picture->Height(), picture->Width(), CV_8UC4, const_cast<Color32*>(picture->Data()));
    cv::Mat rgb;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    return rgb;
}

FolderCamera::FolderCamera(const std::filesystem::path& folder, double focal)
    : _folder(folder), _files(PictureFiles(folder)), _focal(focal) {
    if (_files.empty()) throw std::runtime_error(fmt::format("no pictures in {}", folder.string()));
}

cv::Mat FolderCamera::Read() {
    const auto& file = _files[_next];
    // Moves on before decoding, so an unreadable picture gives one empty frame and does not hold
    // up the rest.
    _next = (_next + 1) % _files.size();
    return ReadColourPicture(file);
}

std::string FolderCamera::Describe() const {
    return fmt::format("pictures of {}", _folder.string());
}

}  // namespace KIVO::Vision
