#pragma once

#include <memory>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/revision.h"

namespace KIVO {

struct TextureOptions {
    /// Keeps a picture smooth when it is drawn small. Turn it off for one that changes every frame.
    bool mipmaps = true;
    bool repeat = false;
};

/// A picture to draw with; (0, 0) is its lower left corner and (1, 1) its upper right. It needs no renderer: one takes
/// a copy when it first draws the texture and again after each change. It may be made on any thread.
class Texture {
public:
    explicit Texture(Image pixels, TextureOptions options = {}) : _pixels(std::move(pixels)), _options(options) {}

    static std::shared_ptr<Texture> Create(Image pixels, TextureOptions options = {});
    /// From PNG or JPEG bytes; null for a damaged or absurdly large picture.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, TextureOptions options = {});
    /// An empty texture for `Camera::targetTexture`. What the camera draws shows in `Pixels` too.
    static std::shared_ptr<Texture> CreateTarget(int width, int height);

    int Width() const { return _pixels.Width(); }
    int Height() const { return _pixels.Height(); }
    Vec2 Size() const { return {Width(), Height()}; }
    const TextureOptions& Options() const { return _options; }
    const Revision& GetRevision() const { return _revision; }

    const Image& Pixels() const { return _pixels; }
    /// The new picture may have another size.
    void SetPixels(Image pixels) { EditPixels() = std::move(pixels); }
    /// For a change in place. Do not keep the reference past the frame.
    Image& EditPixels();

    std::string name;

private:
    Image _pixels;
    TextureOptions _options;
    Revision _revision;
};

/// Widths in pixels of the texture.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

/// A rectangle of a texture.
struct Sprite {
    /// The whole texture; null for a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteBorder border = {});

    /// `rect` as fractions of the texture.
    Rect Uv() const;

    std::shared_ptr<Texture> texture;
    Rect rect;            ///< pixels, from the lower left
    SpriteBorder border;  ///< the edges that keep their size when the sprite is drawn in nine slices
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
};

}  // namespace KIVO
