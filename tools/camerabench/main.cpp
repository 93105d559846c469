/*
 * Turns the command line into bench options, gathers a shelf of photographs and hands both to
 * MakeBench; an exception on the way becomes one line on stderr and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <opencv2/core/utility.hpp>

#include "camerabench/camera_shots.h"

/// Makes the camera benchmark: the pages of a catalogue and of another edition, stills by condition and hand-held
/// videos, each frame with its truth.
int main(int argc, char** argv) {
    CLI::App app("Makes the camera benchmark: catalogue pages, and stills and videos as a phone's camera takes them.");
    std::string out;
    KIVO::CameraBench::BenchOptions options;
    // Used when --photos is absent; folders given there replace these two instead of joining them.
    std::vector<std::string> photos = {"/usr/share/wallpapers", "/usr/share/backgrounds"};
    app.add_option("OUT_DIR", out, "where to write pages/, edition/, stills/ and video/")->required();
    app.add_option("--seed", options.seed, "different seeds give different pages and frames");
    app.add_option("--pages", options.pages, "pages of the data set")->check(CLI::Range(4, 999));
    app.add_option("--stills-per-condition", options.stillsPerCondition, "0: the usual number of each");
    app.add_option("--video-frames", options.videoFrames, "0: the usual length of each sequence");
    app.add_option("--photos", photos, "folders of photographs (the wallpaper packages)");
    CLI11_PARSE(app, argc, argv);
    cv::setNumThreads(2);
    try {
        const KIVO::CameraBench::PhotoShelf shelf(photos);
        KIVO::CameraBench::MakeBench(out, shelf, options, [](const std::string& line) {
            fmt::print("{}\n", line);
            // Flushed after each line, so that progress shows at once even when stdout is a pipe
            // or a file.
            std::fflush(stdout);
        });
        // Has to wait until MakeBench is back, because it drops the font data that drawing text
        // relies on.
        KIVO::CameraBench::ReleaseFonts();
    } catch (const std::exception& error) {
        fmt::print(stderr, "kivo-camerabench: {}\n", error.what());
        return 1;
    }
    return 0;
}
