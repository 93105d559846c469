#include "desktop/desktop_window.h"

#include <optional>

#include <SDL.h>

namespace KIVO::Desktop {

namespace {

/// Starts SDL's video and loads the GL driver once for the process, and keeps both: unloading the driver would
/// leave what it allocated behind, and a second window starts at once. Returns why there is no display, or nothing.
const std::optional<std::string>& StartVideo() {
    static const std::optional<std::string> failure = []() -> std::optional<std::string> {
        // On X11 this asks for EGL, which is where Mesa offers OpenGL ES.
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return std::string("No display to open a window on: ") + SDL_GetError();
        }
        // Where no display answers, SDL falls back to drivers that show nothing. Only an explicit request may have
        // them.
        const std::string driver = SDL_GetCurrentVideoDriver();
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && (!requested || driver != requested)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return "No display to open a window on (set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without one)";
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string("No OpenGL ES 3.0: ") + SDL_GetError();
        return std::nullopt;
    }();
    return failure;
}

}  // namespace

DesktopWindow::DesktopWindow(const std::string& title, glm::ivec2 size) {
    if (const std::optional<std::string>& failure = StartVideo()) throw GraphicsUnavailable(*failure);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into buffers of its own
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        throw GraphicsUnavailable(std::string("No window with OpenGL ES 3.0: ") + SDL_GetError());
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(_window);
        throw GraphicsUnavailable("No OpenGL ES 3.0 context: " + why);
    }
    SDL_GL_SetSwapInterval(1);
}

DesktopWindow::~DesktopWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
}

glm::ivec2 DesktopWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void DesktopWindow::Present() {
    SDL_GL_SwapWindow(_window);
}

glm::ivec2 DesktopWindow::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void DesktopWindow::SetSize(glm::ivec2 size) {
    SDL_SetWindowSize(_window, size.x, size.y);
}

uint32_t DesktopWindow::Id() const {
    return SDL_GetWindowID(_window);
}

}  // namespace KIVO::Desktop
