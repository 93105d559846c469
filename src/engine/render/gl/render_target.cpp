/*
 * Manages a multisampled framebuffer to draw into and a plain one that receives the resolved
 * colours. `Resize` must come first, then drawing, then `Resolve`; `ReadPixels` and `BlitToScreen`
 * read only what the last `Resolve` left. These methods end by binding the multisampled
 * framebuffer again, so drawing can go on after them.
 */
#include "engine/render/gl/render_target.h"

#include <algorithm>
#include <stdexcept>

namespace KIVO::Gl {

void RenderTarget::Resize(glm::ivec2 size) {
    // A size of 0 by 600 becomes 1 by 600, since a framebuffer needs some area to be complete.
    size = glm::max(size, glm::ivec2(1));
    // Without the texture test, a first call that threw would count as done when repeated.
    if (size == _size && _resolvedTexture) return;
    _size = size;
    if (!_sampled) {
        _sampled = NewFramebuffer();
        _resolved = NewFramebuffer();
        _color = NewRenderbuffer();
        _depth = NewRenderbuffer();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _color.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, SAMPLES, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth.Get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, SAMPLES, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _sampled.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth.Get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The multisampled framebuffer is incomplete");
    }

    // `glTexStorage2D` fixes the size for good, so a new size needs a new name. The old texture is
    // deleted here, and a number taken from `Texture` earlier is no longer valid.
    _resolvedTexture = NewTexture();
    glBindTexture(GL_TEXTURE_2D, _resolvedTexture.Get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolvedTexture.Get(), 0);
    Bind();
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _sampled.Get());
    // The viewport isn't part of the framebuffer, so it is set along with it.
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sampled.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved.Get());
    // Resolving samples requires equal rectangles on both sides.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Bind();
}

Image RenderTarget::ReadPixels() const {
    std::vector<Color32> rows(static_cast<size_t>(_size.x) * _size.y);
    // `glReadPixels` can't read a multisampled framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved.Get());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    Bind();
    Image image(_size.x, _size.y);
    for (int y = 0; y < _size.y; ++y) std::copy_n(&rows[size_t(y) * _size.x], _size.x, &image.At(0, y));
    return image;
}

void RenderTarget::BlitToScreen(glm::ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches to fit when the sizes differ, which a blit from the multisampled buffer couldn't
    // do.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    Bind();
}

}  // namespace KIVO::Gl
