#pragma once

#include <filesystem>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::TrackBench {

inline constexpr int PAGE_WIDTH = 840;
inline constexpr int PAGE_HEIGHT = 1188;

/// Photographs to cut the pages' pictures and the table's clutter from, RGB, at most 1600 pixels a side.
std::vector<cv::Mat> LoadPhotos(const std::vector<std::filesystem::path>& folders);

/// A catalogue page in RGB: the header, footer and price-box slots that all pages and editions share, and pictures,
/// product names and text of its own. `edition` changes everything but the shared furniture. A plain page has one
/// small picture and little text.
cv::Mat MakePage(int number, int edition, bool plain, const std::vector<cv::Mat>& photos);

/// Whether page `number` is one of the plain pages of the catalogue.
inline bool IsPlainPage(int number) {
    return number % 10 == 7;
}

}  // namespace KIVO::TrackBench
