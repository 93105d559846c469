/*
 * Checks the texture utilities that need a working renderer: blitting through a material, trimming
 * the blitted result, and outlining rectangles on the screen. The blit tests share one small flag
 * picture whose halves and border give known pixels. Results are read back from a texture's own
 * pixels or from a capture of the screen, with a small tolerance for drawn colours.
 */
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "model_format/utilities.h"
#include "support/render/render_test.h"

namespace KIVO::PIXOM {
namespace {

using Testing::IsNear;

class TexturesOnTheGpu : public Testing::RenderTest {
protected:
    Lifetime lifetime;
};

/// A 16 by 8 picture: a red left half and a blue right half, with a transparent border one pixel wide.
std::shared_ptr<Texture> Flag() {
    Image picture(16, 8);
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 15; ++x) picture.At(x, y) = x < 8 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
    }
    auto texture = Texture::Create(picture, {.mipmaps = false});
    texture->name = "flag";
    return texture;
}

TEST_F(TexturesOnTheGpu, BlitThroughAMaterialAndTrimTheResult) {
    // A scene camera that sees everything, whose mask and picture the blit must leave as they were.
    Camera& sceneCamera = SceneObject::Create("Camera").AddComponent<Camera>();
    sceneCamera.backgroundColor = Color::Hex(0x00FF00);
    sceneCamera.layerMask = 0x8000000F | 0x40000000;

    const std::shared_ptr<Texture> source = Flag();
    const std::shared_ptr<Texture> tinted = Utilities::BlitTextures(source, *Material::Unlit(Color::Hex(0xFFFF00)));
    ASSERT_EQ(tinted->Size(), Vec2(16, 8));
    EXPECT_FALSE(tinted->Options().mipmaps);
    EXPECT_THAT(tinted->Pixels().At(3, 4), IsNear(Color::Hex(0xFF0000), 3));  // red through yellow stays red
    EXPECT_THAT(tinted->Pixels().At(12, 4), IsNear(Color::Black(), 3));       // blue through yellow is black
    EXPECT_LT(tinted->Pixels().At(0, 0).a, 8);

    EXPECT_EQ(sceneCamera.layerMask, 0x8000000Fu | 0x40000000u);
    // No object of that name may stay in the scene, and the capture below must still show the
    // scene camera's own green.
    EXPECT_EQ(FindObject("BlitTextures"), nullptr);
    EXPECT_THAT(Capture().At(5, 5), IsNear(Color::Hex(0x00FF00), 2));

    const std::shared_ptr<Texture> trimmed =
        Utilities::TrimImage(Utilities::BlitTextures(source, *Material::Unlit(Color::White())));
    // The border takes one pixel from each side, so 16 by 8 becomes 14 by 6, and trimmed pixel
    // (13, 5) is source pixel (14, 6), the last blue one.
    ASSERT_EQ(trimmed->Size(), Vec2(14, 6));
    EXPECT_THAT(trimmed->Pixels().At(0, 0), IsNear(Color::Hex(0xFF0000), 3));
    EXPECT_THAT(trimmed->Pixels().At(13, 5), IsNear(Color::Hex(0x0000FF), 3));
}

TEST_F(TexturesOnTheGpu, BlitNeedsARenderer) {
    renderer.reset();
    EXPECT_THROW(Utilities::BlitTextures(Flag(), *Material::Unlit(Color::White())), std::logic_error);
}

TEST_F(TexturesOnTheGpu, DrawRectangleOutlinesOnTheScreen) {
    // The callback has to be subscribed before Capture, which draws the frame that the checks
    // read.
    Overlays::Current().immediate.Subscribe(lifetime, [](DrawList& list) {
        Utilities::DrawRectOutline(list, {10, 10, 20, 10}, 0, "red", "lobbyMenuBlue");
        Utilities::DrawRectOutline(list, {50, 10, 20, 10}, 2, "red", "lobbyMenuBlue");
    });
    const Image image = Capture();
    const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x1D9DCA);
    for (const int left : {10, 50}) {
        EXPECT_THAT(image.At(left, 10), IsNear(red, 2));
        EXPECT_THAT(image.At(left + 19, 19), IsNear(red, 2));
        EXPECT_THAT(image.At(left + 10, 15), IsNear(Color::Black(), 0)) << "the inside stays empty";
    }
    // The left rectangle covers columns 10 to 29, so column 30 stays black in mode 0. The right
    // one covers columns 50 to 69 and rows 10 to 19, and mode 2 also paints columns 49 and 70 and
    // rows 9 and 20.
    EXPECT_THAT(image.At(30, 15), IsNear(Color::Black(), 0));
    EXPECT_THAT(image.At(70, 15), IsNear(blue, 2));
    EXPECT_THAT(image.At(60, 20), IsNear(blue, 2));
    EXPECT_THAT(image.At(60, 9), IsNear(blue, 2));
    EXPECT_THAT(image.At(49, 15), IsNear(blue, 2));
    Testing::SaveScreenshot(image, "rect_outlines");
}

}  // namespace
}  // namespace KIVO::PIXOM
