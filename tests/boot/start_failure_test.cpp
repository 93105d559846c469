/*
 * Starts the real program with a temporary data folder and checks its exit code, its output and
 * the image it saves. The tests go through Start, which runs the program for one frame and hands
 * back what it printed.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "child_process.h"
#include "engine/render/image.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

using namespace std::chrono_literals;

/// The program's output and exit code for these arguments.
std::pair<std::string, std::optional<int>> Start(const TempFolder& folder, std::vector<std::string> arguments,
                                                 std::vector<std::string> environment = {}) {
    // The common arguments go in front, so a test's own follow them.
    arguments.insert(arguments.begin(), {KIVO_PROGRAM, "--data-dir", (folder / "data").string(), "--frames", "1"});
    // Stays empty if the program still runs after 60 seconds, which fails the comparisons with 0
    // or 1 below.
    std::optional<int> exit;
    {
        ChildProcess program(arguments, folder / "output.log", environment);
        exit = program.Wait(60s);
    }
    return {ReadFile(folder / "output.log"), exit};
}

TEST(ProgramStart, EndsWithOneLineThatNamesAWrongSetting) {
    const struct {
        const char *settings, *line;
    } cases[] = {
        {R"({"scene": "bricks", "sceen": "x"})", "has an unknown setting \"sceen\""},
        {R"({"targetFrameRate": "fast"})", "The setting \"targetFrameRate\""},
        {R"({"scene": "nowhere"})", "There is no scene \"nowhere\""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        WriteFileAtomically(folder / "settings.json", c.settings);
        const auto [output, exit] = Start(folder, {"--settings", (folder / "settings.json").string()});
        EXPECT_EQ(exit, 1) << output;
        EXPECT_THAT(output, testing::HasSubstr(c.line));
        // Being the start of the output, this also shows that nothing was printed before the
        // message.
        EXPECT_THAT(output, testing::StartsWith("kivo-catalog: "));
    }
}

TEST(ProgramStart, EndsWithOneLineWhereThereIsNoDisplay) {
    TempFolder folder;
    // ChildProcess replaces inherited variables by name, so these empty values hide any display of
    // the machine that runs the test.
    const auto [output, exit] = Start(folder, {}, {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(exit, 1);
    EXPECT_THAT(output, testing::HasSubstr("kivo-catalog: No display to open a window on"));
}

TEST(ProgramStart, SavesTheLastFrameWhereAskedWithoutADisplay) {
    TempFolder folder;
    // Start asks for a single frame, so the first frame is also the last one, which is saved.
    const auto [output, exit] = Start(folder, {"--device", "tablet", "--screenshot", (folder / "shot.png").string()});
    EXPECT_EQ(exit, 0) << output;
    const std::optional<Image> shot = Image::Decode(ReadFile(folder / "shot.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 768);
    EXPECT_EQ(shot->Height(), 1024);
}

}  // namespace
}  // namespace KIVO::Testing
