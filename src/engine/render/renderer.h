#pragma once

#include <memory>

#include "base/lifetime.h"
#include "engine/render/graphics_surface.h"
#include "engine/render/image.h"

namespace KIVO {

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;  ///< of the scene, the overlays and the effects together
    int sceneDrawCalls = 0;
    int instances = 0;  ///< renderers and sprites drawn, counted once for each camera
};

/// Draws each frame of the running engine with OpenGL ES 3.0: every enabled camera by its order, then the overlays
/// and the immediate-mode list, at the host's screen size. Make it after the engine and end it before; the surface's
/// context must be current and must outlive it.
class Renderer final : public Tracked {
public:
    explicit Renderer(GraphicsSurface& surface);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The running engine's renderer, or null.
    static Renderer* Current();

    /// Draws now. The engine's frame calls it too.
    void Render();
    /// The last frame as it was shown, the lowest row first.
    Image ReadPixels() const;
    const RenderStats& LastFrame() const { return _stats; }

private:
    struct Passes;

    GraphicsSurface& _surface;
    std::unique_ptr<Passes> _passes;
    RenderStats _stats;
};

}  // namespace KIVO
