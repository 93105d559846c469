#include <algorithm>
#include <chrono>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <opencv2/core/utility.hpp>

#include "benchmarks.h"
#include "vision/picture.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Bench {
namespace {

bool IsFrameFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

/// Prints one line of JSON a frame: its name, the tracker's time without decoding, and the pages with their corners
/// as the pose projects them.
void RunTrack(const std::string& xml, const std::string& framesDir, double focal, bool stills) {
    cv::setNumThreads(0);  // one thread, as the tracker's worker has
    auto set = std::make_shared<const Vision::TargetSet>(Vision::ReadTargetSet(xml));
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(framesDir)) {
        if (entry.is_regular_file() && IsFrameFile(entry.path())) frames.push_back(entry.path());
    }
    std::sort(frames.begin(), frames.end());
    Vision::PageTracker tracker(set);
    for (const auto& file : frames) {
        const cv::Mat grey = Vision::ReadGreyPicture(file);
        const auto start = std::chrono::steady_clock::now();
        const auto sightings = tracker.Process(grey, focal, stills);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::string pages;
        for (const auto& sighting : sightings) {
            if (!pages.empty()) pages += ',';
            const auto& c = sighting.corners;
            pages += fmt::format(
                R"({{"name":"{}","corners":[[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}],[{:.3f},{:.3f}]]}})",
                set->pages[sighting.page].name, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        }
        fmt::print(R"({{"frame":"{}","ms":{:.2f},"pages":[{}]}})"
                   "\n",
                   file.filename().string(), ms, pages);
        std::fflush(stdout);
    }
}

}  // namespace

void AddTrackBenchmark(CLI::App& app) {
    auto* command =
        app.add_subcommand("track", "Runs the page tracker over a folder of frames, one JSON line a frame.");
    static std::string xml, framesDir;
    static double focal = 0;
    static bool stills = false;
    command->add_option("OUT_BASE.xml", xml, "the page data set")->required();
    command->add_option("FRAMES_DIR", framesDir, "PNG or JPEG frames, taken in name order")->required();
    command->add_option("--focal", focal, "focal length in pixels; the principal point is the centre")->required();
    command->add_flag("--stills", stills, "take each frame on its own rather than as a video");
    command->callback([] { RunTrack(xml, framesDir, focal, stills); });
}

}  // namespace KIVO::Bench
