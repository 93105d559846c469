/*
 * Lists the sprite renderer as live from OnEnable to OnDisable and works out the sprite's
 * rectangle.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/live_list.h"

namespace KIVO {

// 200 by 100 pixels at 100 per unit, with the pivot at 0.5, give {-1, -0.5, 2, 1}.
Rect SpriteRenderer::LocalRect() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    const Vec2 size = sprite->rect.Size() / sprite->pixelsPerUnit;
    return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::OnEnable() {
    LiveList<SpriteRenderer>::Current().Add(*this, _place);
}

void SpriteRenderer::OnDisable() {
    LiveList<SpriteRenderer>::Current().Remove(_place);
}

}  // namespace KIVO
