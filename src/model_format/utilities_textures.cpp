#include <climits>

#include "engine/engine_local.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace {

std::shared_ptr<Texture> OnePixel(Color color) {
    Image pixel(1, 1);
    pixel.At(0, 0) = color.ToColor32();
    return Texture::Create(std::move(pixel), {.mipmaps = false});
}

/// The textures that `Utilities` keeps, for the running engine.
struct UtilityTextures {
    std::map<std::string, std::shared_ptr<Texture>> dummyTex;
    std::optional<std::map<int, std::shared_ptr<Texture>>> colorTex;

    UtilityTextures() {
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

std::shared_ptr<Texture> Utilities::GetDummyTexture(const std::string& color) {
    return Textures().dummyTex.at(color);
}

void Utilities::PopulateColorTex(const std::map<int, Color>& map) {
    std::map<int, std::shared_ptr<Texture>> textures;
    for (const auto& [id, color] : map) textures[id] = CreateTextureForColor(color, 1, 1);
    Textures().colorTex = std::move(textures);
}

std::shared_ptr<Texture> Utilities::GetTextureForColorId(int id) {
    const auto& textures = Textures().colorTex;
    if (!textures) throw std::logic_error("The colour textures have not been made");
    const auto found = textures->find(id);
    return found == textures->end() ? nullptr : found->second;
}

std::shared_ptr<Texture> Utilities::CreateTextureForColor(Color c, int sizeX, int sizeY) {
    return Texture::Create(Image(sizeX, sizeY, c.WithAlpha(1).ToColor32()), {.mipmaps = false});
}

std::shared_ptr<Texture> Utilities::TrimImage(const std::shared_ptr<Texture>& src) {
    const Image& pixels = src->Pixels();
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
    if (right < 0) return src;
    auto trimmed =
        Texture::Create(pixels.Cropped(left, bottom, right - left + 1, top - bottom + 1), {.mipmaps = false});
    trimmed->name = src->name;
    return trimmed;
}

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
        strip(outterOutline, xMax, r.y, 1, r.height + 1);
        strip(outterOutline, r.x, yMax, r.width, 1);
    }
    if (mode >= 2) {
        strip(outterOutline, r.x - 1, r.y - 1, r.width + 2, 1);
        strip(outterOutline, r.x - 1, r.y, 1, r.height + 1);
    }
}

std::shared_ptr<Texture> Utilities::BlitTextures(const std::shared_ptr<Texture>& t1, const Material& blitMat) {
    (void)t1;
    (void)blitMat;
    throw NotImplementedException("Drawing into a texture needs the GPU renderer");
}

}  // namespace KIVO::PIXOM
