#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <signal.h>

#include "child_process.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

using namespace std::chrono_literals;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

/// Waits until the file holds `fragment`; returns the text.
std::string AwaitText(const std::filesystem::path& file, std::string_view fragment, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string text;
    while ((text = ReadText(file)).find(fragment) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    return text;
}

TEST(ProgramWindow, OpensARealWindowAndAnswersARealClick) {
    if (!ChildProcess::Exists("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    TempFolder folder;
    // Xvfb picks a free display and writes its number on a line of its own, among what it says on the way.
    ChildProcess server({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x1280x24", "-nolisten", "tcp"},
                        folder / "server.log");
    std::optional<int> number;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         !number && std::chrono::steady_clock::now() < deadline;) {
        std::istringstream lines(ReadText(folder / "server.log"));
        for (std::string line; std::getline(lines, line) && !lines.eof();) {
            if (!line.empty() && std::ranges::all_of(line, [](char c) { return std::isdigit(c); }))
                number = std::stoi(line);
        }
        if (!number) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(number) << ReadText(folder / "server.log");
    const std::string display = "DISPLAY=:" + std::to_string(*number);

    const std::filesystem::path screenshot = std::filesystem::path(KIVO_SCREENS_FOLDER) / "window.png";
    std::filesystem::remove(screenshot);
    ChildProcess program({KIVO_PROGRAM, "--scene", "bricks", "--frames", "3000", "--data-dir",
                          (folder / "data").string(), "--screenshot", screenshot.string()},
                         folder / "program.log", {display, "SDL_VIDEODRIVER=x11"});
    std::optional<std::string> window;
    // A sanitized program on a busy machine can take a while to show its window.
    for (const auto deadline = std::chrono::steady_clock::now() + 120s;
         !window && std::chrono::steady_clock::now() < deadline;) {
        window = ChildProcess::Output({"xdotool", "search", "--onlyvisible", "--name", "Kivo Catalog"}, 10s, {display});
        if (!window) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(window) << ReadText(folder / "program.log");
    const std::string id = window->substr(0, window->find('\n'));

    // The window is 432 by 936 points; the app counts from the lower left.
    // A click that arrives before the first frames have taken the window's focus and pointer is lost, as it would be
    // for a person; a busy machine can take a while to get there, so the click is repeated until one lands.
    std::string log;
    for (int attempt = 0; attempt < 10 && log.find("Tap at") == std::string::npos; ++attempt) {
        ASSERT_TRUE(
            ChildProcess::Output({"xdotool", "mousemove", "--window", id, "200", "300", "click", "1"}, 10s, {display}));
        log = AwaitText(folder / "program.log", "Tap at", 5s);
    }
    EXPECT_THAT(log, testing::HasSubstr("Tap at (200, 636): the bricks stand still"));

    program.Signal(SIGTERM);  // as closing the window does
    EXPECT_EQ(program.Wait(30s), 0) << ReadText(folder / "program.log");
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

}  // namespace
}  // namespace KIVO::Testing
