/*
 * Runs a page detector over a folder of pictures and prints a line of JSON for each, so that the
 * page tracker and two feature baselines can be compared on the same frames. AddTrackBenchmark
 * binds the command line to one TrackOptions, and its callback hands that to RunTrack. There the
 * chosen detector is wrapped in a common function from grey picture to page indices and corners,
 * and a single loop reads, times and prints whichever was chosen. Page indices refer to the order
 * of the data set's pages throughout.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <opencv2/core/utility.hpp>

#include "benchmarks.h"
#include "feature_baseline.h"
#include "vision/picture.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Bench {
namespace {

// The extension is lowered first, so "A.JPG" counts as well. The lambda takes an unsigned char
// because std::tolower is undefined for negative values.
bool IsFrameFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// An empty `baseline` selects the tracker, and `focal` and `stills` are read in that case alone;
// an empty `pagesDir` means that the folder is derived from `xml`.
struct TrackOptions {
    std::string xml, framesDir, baseline, pagesDir;
    double focal = 0;
    bool stills = false;
};

/// The page pictures that the data set was built from, in its page order: PAGES_DIR/<name>.png.
std::vector<cv::Mat> ReadPagePictures(const Vision::TargetSet& set, const std::filesystem::path& pagesDir) {
    std::vector<cv::Mat> pictures;
    // Picture i belongs to page i of the set, which lets RunTrack look up a baseline's page index
    // in the set's own list of names.
    for (const auto& page : set.pages) pictures.push_back(Vision::ReadGreyPicture(pagesDir / (page.name + ".png")));
    return pictures;
}

/// Prints one line of JSON a frame: its name, the time without decoding, and the pages with their corners (for the
/// tracker as its pose projects them, for a baseline as its homography maps the page picture's corners).
void RunTrack(const TrackOptions& options) {
    cv::setNumThreads(0);  // one thread, as the tracker's worker has
    auto set = std::make_shared<const Vision::TargetSet>(Vision::ReadTargetSet(options.xml));
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(options.framesDir)) {
        if (entry.is_regular_file() && IsFrameFile(entry.path())) frames.push_back(entry.path());
    }
    // A directory is listed in no particular order, and the tracker may take the frames as a
    // video. The sort is by characters, so "10.png" comes before "2.png" unless the numbers are
    // padded with zeros.
    std::sort(frames.begin(), frames.end());

    using Corners = std::array<cv::Point2d, 4>;
    // Both versions capture locals by reference, so this function must not outlive the call.
    std::function<std::vector<std::pair<int, Corners>>(const cv::Mat&)> process;
    std::unique_ptr<Vision::PageTracker> tracker;
    std::unique_ptr<FeatureBaseline> baseline;
    if (options.baseline.empty()) {
        tracker = std::make_unique<Vision::PageTracker>(set);
        process = [&](const cv::Mat& grey) {
            std::vector<std::pair<int, Corners>> found;
            for (const auto& s : tracker->Process(grey, options.focal, options.stills))
                found.emplace_back(s.page, s.corners);
            return found;
        };
    } else {
        // Beside the data set by default: the folder that `kivo-content targets` was given, named like OUT_BASE.
        std::filesystem::path pagesDir = options.pagesDir;
        // "out/pages.xml" becomes "out/pages".
        if (pagesDir.empty()) pagesDir = std::filesystem::path(options.xml).replace_extension();
        // Whatever is not "sift" becomes ORB; the option's check admits no third name.
        const auto kind = options.baseline == "sift" ? FeatureBaseline::Kind::Sift : FeatureBaseline::Kind::Orb;
        baseline = std::make_unique<FeatureBaseline>(kind, ReadPagePictures(*set, pagesDir));
        process = [&](const cv::Mat& grey) {
            std::vector<std::pair<int, Corners>> found;
            for (const auto& s : baseline->Process(grey)) found.emplace_back(s.page, s.corners);
            return found;
        };
    }
    for (const auto& file : frames) {
        const cv::Mat grey = Vision::ReadGreyPicture(file);
        // The clock starts after the picture has been read, which keeps file access and decoding
        // out of the time.
        const auto start = std::chrono::steady_clock::now();
        const auto sightings = process(grey);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::string pages;
        for (const auto& [page, c] : sightings) {
            if (!pages.empty()) pages += ',';
            pages += fmt::format(
                R"({{"name":"{}","corners":[[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}]]}})",
                set->pages[page].name, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        }
        fmt::print(R"({{"frame":"{}","ms":{:.2f},"pages":[{}]}})"
                   "\n",
                   file.filename().string(), ms, pages);
        // Flushing after each frame lets a program that reads through a pipe follow a long run
        // line by line.
        std::fflush(stdout);
    }
}

}  // namespace

void AddTrackBenchmark(CLI::App& app) {
    auto* command =
        app.add_subcommand("track", "Runs the page tracker over a folder of frames, one JSON line a frame.");
    // Static because the parser writes to these fields and the callback reads them after this
    // function has returned.
    static TrackOptions options;
    command->add_option("OUT_BASE.xml", options.xml, "the page data set")->required();
    command->add_option("FRAMES_DIR", options.framesDir, "PNG or JPEG frames, taken in name order")->required();
    command->add_option("--focal", options.focal, "focal length in pixels; the principal point is the centre")
        ->required();
    command->add_flag("--stills", options.stills, "take each frame on its own rather than as a video");
    command
        ->add_option("--baseline", options.baseline,
                     "instead of our tracker, the textbook recipe with SIFT or ORB features (each frame on its own)")
        ->check(CLI::IsMember({"sift", "orb"}));
    command->add_option("--pages", options.pagesDir,
                        "for a baseline: the folder of <name>.png page pictures that the data set was built from "
                        "(by default OUT_BASE without .xml)");
    command->callback([] { RunTrack(options); });
}

}  // namespace KIVO::Bench
