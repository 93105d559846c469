/*
 * Makes textures and sprites, and marks a texture as changed whenever its pixels are handed out
 * for editing.
 */
#include "engine/render/texture.h"

namespace KIVO {

std::shared_ptr<Texture> Texture::Create(Image pixels, TextureOptions options) {
    return std::make_shared<Texture>(std::move(pixels), options);
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, TextureOptions options) {
    std::optional<Image> image = Image::Decode(bytes);
    return image ? Create(std::move(*image), options) : nullptr;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    return Create(Image(width, height), {.mipmaps = false});
}

// The revision advances before the caller writes, so a later write through a kept reference goes
// unmarked.
Image& Texture::EditPixels() {
    _revision.Advance();
    return _pixels;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteBorder border) {
    if (!texture) return nullptr;
    // Must be read before `texture` is moved from below.
    const Rect whole = Rect::FromCorners({0, 0}, texture->Size());
    return std::make_shared<Sprite>(Sprite{.texture = std::move(texture), .rect = whole, .border = border});
}

// Pixels 64 to 128 of 256 become 0.25 to 0.5; an empty picture would mean dividing by zero.
Rect Sprite::Uv() const {
    if (!texture || texture->Pixels().IsEmpty()) return {0, 0, 1, 1};
    return Rect::FromCorners(rect.Min() / texture->Size(), rect.Max() / texture->Size());
}

}  // namespace KIVO
