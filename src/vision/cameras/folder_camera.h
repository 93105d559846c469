#pragma once

#include <filesystem>
#include <vector>

#include "vision/cameras/camera_source.h"

namespace KIVO::Vision {

/// Shows the PNG and JPEG pictures of a folder in name order, over and over, one a frame.
class FolderCamera final : public CameraSource {
public:
    /// Throws `std::runtime_error` for a folder that is missing or holds no picture.
    FolderCamera(const std::filesystem::path& folder, double focal);

    cv::Mat Read() override;
    double Focal() const override { return _focal; }
    std::string Describe() const override;

private:
    std::filesystem::path _folder;
    std::vector<std::filesystem::path> _files;
    size_t _next = 0;
    double _focal;
};

/// The PNG and JPEG files of a folder in name order; empty when there is no such folder.
std::vector<std::filesystem::path> PictureFiles(const std::filesystem::path& folder);

/// The picture in RGB, or empty when it cannot be read.
cv::Mat ReadColourPicture(const std::filesystem::path& file);

}  // namespace KIVO::Vision
