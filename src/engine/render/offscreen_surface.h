#pragma once

#include <memory>
#include <stdexcept>

#include "engine/render/graphics_surface.h"

namespace KIVO {

/// There is no OpenGL ES 3.0 to be had. Its message is one line that says why.
class GraphicsUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A context without a window, for tests, benchmarks and screenshots: frames are read back, never shown. It runs on
/// Mesa's software renderer where there is no graphics card.
class OffscreenSurface final : public GraphicsSurface {
public:
    /// Throws `GraphicsUnavailable`.
    OffscreenSurface();
    ~OffscreenSurface() override;
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    glm::ivec2 DrawableSize() const override { return {0, 0}; }
    void Present() override {}

private:
    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace KIVO
