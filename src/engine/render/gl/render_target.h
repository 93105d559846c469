#pragma once

#include "engine/render/gl/gl.h"
#include "engine/render/image.h"

namespace KIVO::Gl {

/// Where a frame or a camera's picture is drawn: four samples a pixel with depth and stencil, resolved into a
/// plain texture to show, read back or draw with.
class RenderTarget {
public:
    static constexpr int SAMPLES = 4;

    /// Keeps what it has when the size is unchanged.
    void Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return _size; }

    /// Makes the multisampled buffers the ones drawn into, over the whole target.
    void Bind() const;
    /// Resolves into `Texture`, and binds the multisampled buffers again.
    void Resolve() const;
    /// What the last `Resolve` left, as a picture.
    Image ReadPixels() const;
    /// Copies the resolved picture to the default framebuffer of `size`.
    void BlitToScreen(glm::ivec2 size) const;

    GLuint Texture() const { return _resolvedTexture.Get(); }

private:
    glm::ivec2 _size{0};
    Framebuffer _sampled, _resolved;
    Renderbuffer _color, _depth;
    TextureName _resolvedTexture;
};

}  // namespace KIVO::Gl
