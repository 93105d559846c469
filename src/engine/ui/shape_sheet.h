#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace KIVO::UI {

/// The plain shapes that the toolkit draws with, on one texture so that they draw in one batch. Made on first use;
/// they last as long as the engine.
struct ShapeSheet {
    /// The radius of `rounded` and `shadow`, and that of `circle`, in pixels.
    static constexpr float CORNER_PIXELS = 64, CIRCLE_PIXELS = 96;

    static const ShapeSheet& Current();
    ShapeSheet();

    std::shared_ptr<Texture> texture;
    std::shared_ptr<Sprite> white;    ///< plain colour
    std::shared_ptr<Sprite> rounded;  ///< a rectangle with round corners, for nine slices
    std::shared_ptr<Sprite> circle;
    std::shared_ptr<Sprite> shadow;  ///< a soft rounded shade, for nine slices, its border wider by the blur
    std::shared_ptr<Sprite> ring;    ///< a circle's outline, a tenth of its diameter thick
};

}  // namespace KIVO::UI
