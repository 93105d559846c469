#pragma once

#include <glm/vec2.hpp>

namespace KIVO {

/// Where a `Renderer` shows its frames: a window, or nothing when frames are only read back. Its OpenGL ES 3.0
/// context is current on the main thread for as long as the surface lives.
class GraphicsSurface {
public:
    virtual ~GraphicsSurface() = default;

    /// Pixels of the window's drawable; zero when there is no window.
    virtual glm::ivec2 DrawableSize() const = 0;
    /// Shows what has been drawn into the default framebuffer.
    virtual void Present() = 0;
};

}  // namespace KIVO
