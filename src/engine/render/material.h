#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace KIVO {

/// How a surface looks. Renderers that share a mesh and a material are drawn in one call.
struct Material {
    /// Lit, shiny plastic.
    static std::shared_ptr<Material> Glossy(Color color = Color::White()) {
        return std::make_shared<Material>(Material{.color = color});
    }
    /// Plastic to look through, as far as the colour's alpha says.
    static std::shared_ptr<Material> Translucent(Color color = Color::White()) {
        return std::make_shared<Material>(Material{.color = color, .transparent = true});
    }
    static std::shared_ptr<Material> Unlit(Color color, std::shared_ptr<Texture> texture = nullptr) {
        return std::make_shared<Material>(Material{.color = color, .texture = std::move(texture), .lit = false});
    }

    std::string name;
    Color color;                       ///< unless the renderer has a colour of its own
    std::shared_ptr<Texture> texture;  ///< multiplies the colour
    bool lit = true;
    float gloss = 0.85f;  ///< 0 is matt, 1 polished
    /// Blended by its alpha, after everything opaque and from back to front.
    bool transparent = false;
    bool doubleSided = false;
    /// Shows only where a `SpriteMask` covers the screen.
    bool visibleInsideMask = false;
};

}  // namespace KIVO
