#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "camerabench/page_art.h"
#include "camerabench/phone_camera.h"

namespace KIVO::CameraBench {

/// A page of the data set as the frame shows it.
struct ShownPage {
    std::string name;
    std::array<cv::Point2d, 4> corners;  ///< top left, top right, bottom right, bottom left; pixel centres whole
    double share = 1;                    ///< of the page's area that lies in the frame
};

/// One frame with its truth.
struct Shot {
    std::string condition;
    cv::Mat frame;  ///< 8-bit grey, FRAME_W by FRAME_H, before its JPEG compression
    int jpegQuality = 85;
    std::vector<ShownPage> pages;
};

/// How much to make. The defaults make some 360 stills and six sequences of about 100 frames.
struct BenchOptions {
    uint64_t seed = 1;
    int pages = 200;             ///< pages of the data set, numbered from 1
    int editionPages = 20;       ///< pages of another edition with the same furniture, in no data set
    int stillsPerCondition = 0;  ///< 0: each condition's own number of stills
    int videoFrames = 0;         ///< 0: each sequence's own length
};

/// The still conditions in the order they are made, and how many stills each has by default.
const std::vector<std::pair<std::string, int>>& StillConditions();
/// The video sequences: drifting hand-held, fast motion, coming close, going away, leaving and coming back, at rest.
const std::vector<std::pair<std::string, int>>& VideoSequences();

/// Draws the pages of both editions and takes the stills and videos of them.
class ShotMaker {
public:
    ShotMaker(const PhotoShelf& photos, const BenchOptions& options);

    const cv::Mat& Page(int number) const { return _pages.at(number - 1); }
    const cv::Mat& EditionPage(int index) const { return _edition.at(index); }
    int EditionNumber(int index) const { return _editionNumbers.at(index); }

    /// A still of the condition, drawn from `random`.
    Shot Still(const std::string& condition, cv::RNG& random) const;
    /// The frames of the sequence, drawn from `random`.
    std::vector<Shot> Video(const std::string& sequence, int frames, cv::RNG& random) const;

private:
    struct Scene;
    struct Light;
    Scene PageScene(const std::vector<int>& numbers, bool otherEdition, cv::RNG& random) const;
    void AddProps(Scene& scene, int count, bool overPage, double coverage, cv::RNG& random) const;
    Shot Take(const Scene& scene, const std::vector<View>& path, const View& middle, const Exposure& exposure,
              cv::RNG& random) const;
    int PageOfDesign(PageDesign design, bool avoid, cv::RNG& random) const;

    const PhotoShelf& _photos;
    BenchOptions _options;
    std::vector<cv::Mat> _pages, _edition;
    std::vector<int> _editionNumbers;
};

/// Writes OUT/pages/<n>.png, OUT/edition/<n>.png, OUT/stills/frames/NNNN.jpg with OUT/stills/truth.json, and
/// OUT/video/<sequence>/NNNN.jpg with a truth.json each. `log` hears of each part as it is done.
void MakeBench(const std::filesystem::path& out, const PhotoShelf& photos, const BenchOptions& options,
               void (*log)(const std::string&) = nullptr);

/// The truth of a frame as a JSON object: {"category": ..., "pages": [{"name", "corners", "share"}]}.
std::string TruthOf(const Shot& shot);

}  // namespace KIVO::CameraBench
