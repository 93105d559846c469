/*
 * Makes and keeps small single-colour textures, trims images, draws outlines and runs a texture
 * through a material. Named colours are built together with the store that holds them, while the
 * textures by id exist only after PopulateColorTex has run. Outlines are drawn as thin strips of
 * the named textures. BlitTextures works apart from the store: it sets up a temporary camera and
 * quad in the live scene, renders at once and clears them away.
 */
#include <climits>

#include "engine/engine_local.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace {

/// The layer on which `BlitTextures` draws; no other camera sees it while it does.
constexpr int BLIT_LAYER = 31;

std::shared_ptr<Texture> OnePixel(Color color) {
    Image pixel(1, 1);
    pixel.At(0, 0) = color.ToColor32();
    return Texture::Create(std::move(pixel), {.mipmaps = false});
}

/// The textures that `Utilities` keeps, for the running engine.
struct UtilityTextures {
    std::map<std::string, std::shared_ptr<Texture>> dummyTex;
    // Empty until PopulateColorTex runs, which tells "not made yet" apart from "no such id".
    std::optional<std::map<int, std::shared_ptr<Texture>>> colorTex;

    UtilityTextures() {
        // Colour channels run from 0 to 255 but alpha from 0 to 1: 182 becomes about 0.714, while
        // an alpha of 0.4 is passed on unchanged.
        const auto rgb = [](int r, int g, int b, float alpha = 1) {
            return Color{r / 255.0f, g / 255.0f, b / 255.0f, alpha};
        };
        const std::pair<const char*, Color> named[] = {
            {"white", rgb(255, 255, 255)},
            {"red", rgb(255, 0, 0)},
            {"green", rgb(0, 255, 0)},
            {"transpgreen", rgb(0, 255, 0, 0.3f)},
            {"blue", rgb(0, 0, 255)},
            {"shade", rgb(0, 0, 0, 0.4f)},
            {"gray", {0.5f, 0.5f, 0.5f, 1}},
            {"menuGray", rgb(182, 182, 182)},
            {"introVideoShadeStripe", rgb(0, 0, 0, 0.43f)},
            {"menuBrigherGray", rgb(173, 187, 190)},
            {"answerBarGray", rgb(250, 250, 250)},
            {"menuBlue", rgb(224, 237, 245)},
            {"menuBrigherBlue", rgb(241, 246, 250)},
            {"guideBarBlue", rgb(232, 246, 249)},
            {"lobbyMenuBlue", rgb(29, 157, 202)},
            {"fullyTransparent", rgb(255, 255, 255, 0)},
            {"infoRectGray", rgb(226, 226, 226)},
            {"dimTex", rgb(0, 0, 0, 0.4f)},
            {"startBackground", rgb(202, 232, 242)},
        };
        for (const auto& [name, color] : named) {
            dummyTex[name] = OnePixel(color);
            dummyTex[name]->name = name;
        }
    }
};

UtilityTextures& Textures() {
    return EngineLocal<UtilityTextures>();
}

}  // namespace

// The name must match a key exactly, case included; an unknown one makes at() throw
// std::out_of_range.
std::shared_ptr<Texture> Utilities::GetDummyTexture(const std::string& color) {
    return Textures().dummyTex.at(color);
}

// The new set is built in full before it replaces the old one, so an exception on the way leaves
// the old set in use. Ids absent from the new map are gone afterwards.
void Utilities::PopulateColorTex(const std::map<int, Color>& map) {
    std::map<int, std::shared_ptr<Texture>> textures;
    for (const auto& [id, color] : map) textures[id] = CreateTextureForColor(color, 1, 1);
    Textures().colorTex = std::move(textures);
}

// Calling this before PopulateColorTex is an error and throws; an unknown id is not, and gives
// null.
std::shared_ptr<Texture> Utilities::GetTextureForColorId(int id) {
    const auto& textures = Textures().colorTex;
    if (!textures) throw std::logic_error("The colour textures have not been made");
    const auto found = textures->find(id);
    return found == textures->end() ? nullptr : found->second;
}

// The alpha of the colour is ignored: the texture is opaque.
std::shared_ptr<Texture> Utilities::CreateTextureForColor(Color c, int sizeX, int sizeY) {
    return Texture::Create(Image(sizeX, sizeY, c.WithAlpha(1).ToColor32()), {.mipmaps = false});
}

// Cuts the image down to the smallest rectangle that holds its pixels with a non-zero alpha. If
// those span x = 2 to 5, the new width is 5 - 2 + 1 = 4.
std::shared_ptr<Texture> Utilities::TrimImage(const std::shared_ptr<Texture>& src) {
    const Image& pixels = src->Pixels();
    // The limits start inside out, so the first visible pixel sets all four; right stays at -1 if
    // there is none.
    int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            if (pixels.At(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    // An image without a visible pixel comes back as the same shared texture, not as a copy.
    if (right < 0) return src;
    auto trimmed =
        Texture::Create(pixels.Cropped(left, bottom, right - left + 1, top - bottom + 1), {.mipmaps = false});
    trimmed->name = src->name;
    return trimmed;
}

// Mode 0 or less draws the inner outline only, mode 1 adds outer strips along the xMax and yMax
// sides, and mode 2 or more closes the outer ring. Inner strips lie within the rectangle: with x =
// 10 and width = 100, the inner one is at 109 and the outer one at 110.
void Utilities::DrawRectOutline(DrawList& list, const Rect& r, int mode, const std::string& innerOutline,
                                const std::string& outterOutline) {
    const auto strip = [&](const std::string& texture, float x, float y, float width, float height) {
        list.AddRect({x, y, width, height}, Color::White(), GetDummyTexture(texture));
    };
    const float xMax = r.x + r.width, yMax = r.y + r.height;
    strip(innerOutline, r.x, r.y, r.width, 1);
    strip(innerOutline, r.x, r.y, 1, r.height);
    strip(innerOutline, xMax - 1, r.y, 1, r.height);
    strip(innerOutline, r.x, yMax - 1, r.width, 1);
    if (mode >= 1) {
        // The extra unit of height fills the corner at (xMax, yMax), which the next strip stops
        // short of.
        strip(outterOutline, xMax, r.y, 1, r.height + 1);
        strip(outterOutline, r.x, yMax, r.width, 1);
    }
    if (mode >= 2) {
        // Two extra units of width cover both corners on this side; the strip after it covers the
        // last corner with its extra height.
        strip(outterOutline, r.x - 1, r.y - 1, r.width + 2, 1);
        strip(outterOutline, r.x - 1, r.y, 1, r.height + 1);
    }
}

std::shared_ptr<Texture> Utilities::BlitTextures(const std::shared_ptr<Texture>& t1, const Material& blitMat) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) throw std::logic_error("Drawing into a texture needs the renderer");
    const int width = t1->Width(), height = t1->Height();

    // A camera of its own draws a quad that fills its view, on a layer that the other cameras leave out meanwhile.
    std::vector<std::pair<Ref<Camera>, uint32_t>> masks;
    for (Camera* other : FindComponents<Camera>()) {
        // The full mask is saved, not just the one bit, so a camera that already left this layer
        // out still does so afterwards.
        masks.emplace_back(other, other->layerMask);
        other->layerMask &= ~(1u << BLIT_LAYER);
    }
    SceneObject& stage = SceneObject::Create("BlitTextures");
    // Runs on success and on failure alike. The references are checked because a camera may be
    // gone by the time its mask is put back.
    const auto restore = [&] {
        DestroyImmediate(stage);
        for (auto& [other, mask] : masks) {
            if (other) other->layerMask = mask;
        }
    };
    std::shared_ptr<Texture> target;
    try {
        target = Texture::CreateTarget(width, height);
        Camera& camera = stage.AddComponent<Camera>();
        camera.orthographic = true;
        // Half the height in world units makes one unit equal one pixel: a 256 by 128 texture gets
        // a size of 64 and a quad of 256 by 128.
        camera.orthographicSize = static_cast<float>(height) / 2;
        camera.nearClip = 0.5f;
        camera.farClip = 2;
        camera.layerMask = 1u << BLIT_LAYER;
        camera.backgroundColor = Color::Clear();
        camera.targetTexture = target;
        camera.order = -1e9f;

        SceneObject& quad = stage.CreateChild("Quad");
        quad.SetLayer(BLIT_LAYER);
        // At a depth of 1 the quad lies between the clip planes at 0.5 and 2.
        quad.GetTransform().SetLocalPosition({0, 0, 1});
        // The texture is set on a copy, so the caller's material keeps its own.
        auto material = std::make_shared<Material>(blitMat);
        material->texture = t1;
        AddMesh(quad, Mesh::Quad({static_cast<float>(width), static_cast<float>(height)}), material);
        renderer->Render();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The pixels are read only after the render has filled the target, and go into a new texture
    // that is no render target.
    auto blitted = Texture::Create(target->Pixels(), {.mipmaps = false});
    blitted->name = t1->name;
    return blitted;
}

}  // namespace KIVO::PIXOM
