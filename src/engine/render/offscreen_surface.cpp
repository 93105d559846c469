#include "engine/render/offscreen_surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace KIVO {
namespace {

/// Initialised once and kept for the process: the driver stays loaded, and each surface after the first starts at once.
EGLDisplay SharedDisplay() {
    static const EGLDisplay shared = [] {
        // The surfaceless platform needs no display server; the default one is the fall-back on other drivers.
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay display = EGL_NO_DISPLAY;
        if (getPlatformDisplay)
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) display = EGL_NO_DISPLAY;
        return display;
    }();
    return shared;
}

}  // namespace

OffscreenSurface::OffscreenSurface() {
    EGLDisplay display = SharedDisplay();
    if (display == EGL_NO_DISPLAY) throw GraphicsUnavailable("No EGL display for drawing without a window");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        throw GraphicsUnavailable("OpenGL ES 3.0 without a window is not available");
    }
    _display = display;
    _context = context;
}

OffscreenSurface::~OffscreenSurface() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

}  // namespace KIVO
