/*
 * Sets up offscreen drawing for tests and turns the drawn frame into an image or a PNG file.
 */
#include "support/render/render_test.h"

#include <fmt/format.h>

#include "base/files.h"

namespace KIVO::Testing {

std::filesystem::path SaveScreenshot(const Image& image, std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(KIVO_SCREENS_FOLDER) / fmt::format("{}.png", name);
    // The folder may not exist yet, and a name with a slash in it adds another.
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, image.EncodePng());
    return path;
}

RenderTest::RenderTest() : surface(std::make_unique<OffscreenSurface>()) {
    host.SetScreen(320, 240, 160);
    renderer.emplace(*surface);
}

Image RenderTest::Capture() {
    Step();
    return renderer->ReadPixels();
}

}  // namespace KIVO::Testing
