#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/render/image.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "support/engine/engine_test.h"

namespace KIVO {
inline void PrintTo(const Color32& c, std::ostream* out) {
    *out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace KIVO

namespace KIVO::Testing {

/// A pixel whose red, green and blue are each within `tolerance` of `expected`'s, in 8-bit steps.
MATCHER_P2(IsNear, expected, tolerance,
           fmt::format("within {} of {}", tolerance, testing::PrintToString(expected.ToColor32()))) {
    const Color32 e = expected.ToColor32();
    return std::abs(arg.r - e.r) <= tolerance && std::abs(arg.g - e.g) <= tolerance &&
           std::abs(arg.b - e.b) <= tolerance;
}

/// Writes `image` to build/screens/NAME.png and returns the path.
std::filesystem::path SaveScreenshot(const Image& image, std::string_view name);

/// An engine test that draws with OpenGL ES 3.0 and no window (Mesa's software renderer will do), at the test host's
/// screen size.
class RenderTest : public EngineTest {
protected:
    RenderTest();

    /// Steps one frame, which draws it, and returns the picture.
    Image Capture();
    /// Steps one frame and saves it as build/screens/NAME.png.
    std::filesystem::path Screenshot(std::string_view name) { return SaveScreenshot(Capture(), name); }

    std::unique_ptr<OffscreenSurface> surface;
    std::optional<Renderer> renderer;
};

}  // namespace KIVO::Testing
