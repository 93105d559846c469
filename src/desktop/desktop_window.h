#pragma once

#include <cstdint>
#include <string>

#include "engine/render/graphics_surface.h"
#include "engine/render/offscreen_surface.h"

struct SDL_Window;

namespace KIVO::Desktop {

/// The program's window, with an OpenGL ES 3.0 context that is current on the main thread while it lives. With
/// `SDL_VIDEODRIVER=offscreen` it is a window that nobody sees.
class DesktopWindow final : public GraphicsSurface {
public:
    /// `size` in screen points. Throws `GraphicsUnavailable` with one line that says what is missing.
    DesktopWindow(const std::string& title, glm::ivec2 size);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    glm::ivec2 DrawableSize() const override;
    void Present() override;

    /// In screen points, which mouse positions use.
    glm::ivec2 Size() const;
    void SetSize(glm::ivec2 size);
    uint32_t Id() const;
    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace KIVO::Desktop
