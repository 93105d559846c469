/*
 * Takes one blurred frame of a red square into a texture, then checks that the camera draws to the
 * screen again with the effects off; a second test runs the blur itself on plain pictures.
 * Activating the snapper points the camera at the texture and turns the effects on, and the next
 * captured frame fills the texture and undoes both. Blur is measured by counting pixels between
 * red and black.
 */
#include "app_support/blur_snapper.h"

#include "app_support/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_process.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

using namespace App;

/// The pixels of the middle row that are neither the red square nor the black around it.
int SoftPixels(const Image& image) {
    int soft = 0;
    for (int x = 0; x < image.Width(); ++x)
        soft += image.At(x, image.Height() / 2).r > 30 && image.At(x, image.Height() / 2).r < 225;
    return soft;
}

struct BlurSnapperTest : RenderTest {
    BlurSnapperTest() {
        camera.clear = CameraClear::SolidColor;
        camera.backgroundColor = Color::Black();
        SceneObject& square = SceneObject::Create("Square");
        square.GetTransform().SetPosition({0, 0, 10});
        square.GetTransform().SetLocalScale(Vec3(4));
        AddMesh(square, Mesh::Quad(Vec2(1)), Material::Unlit(Color::Hex(0xFF0000)));
        volume.SetEnabled(false);
        layer.SetEnabled(false);
    }

    // Declared first, since the volume and the layer are added to the camera's object while the
    // members are initialised in this order.
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    PostProcessVolume& volume = camera.Object().AddComponent<PostProcessVolume>();
    PostProcessLayer& layer = camera.Object().AddComponent<PostProcessLayer>();
    std::shared_ptr<Texture> texture = Texture::CreateTarget(160, 120);
};

TEST_F(BlurSnapperTest, OneBlurredFrameLandsInTheTextureAndTheCameraDrawsToTheScreenAgain) {
    // The same frame unblurred, for comparison: the square's edges are hard.
    camera.targetTexture = texture;
    Capture();
    const Image sharp = texture->Pixels();
    ASSERT_THAT(sharp.At(80, 60), IsNear(Color::Hex(0xFF0000), 2));
    EXPECT_LE(SoftPixels(sharp), 4);
    // Back to the screen before the aspect is read; the 160 by 120 texture would give its own 4:3.
    camera.targetTexture = nullptr;
    const float screenAspect = camera.Aspect();

    SceneObject& holder = SceneObject::Create("Snapper");
    // Kept inactive until camera, texture and background are set, because activation takes the
    // snapshot.
    holder.SetActive(false);
    auto& snapper = holder.AddComponent<BlurSnapper>();
    snapper.cam = &camera;
    snapper.renderTex = texture;
    snapper.backgroundImage = &SceneObject::Create("Background").AddComponent<UI::RawImage>();
    holder.SetActive(true);  // snaps at once
    EXPECT_EQ(camera.targetTexture, texture);
    EXPECT_TRUE(volume.Enabled() && layer.Enabled());
    ASSERT_NE(snapper.blurEffect.Get(), nullptr);
    EXPECT_TRUE(snapper.blurEffect->IsOn());

    const Image screen = Capture();
    const Image blurred = texture->Pixels();
    SaveScreenshot(blurred, "blur_snapper");
    EXPECT_EQ(snapper.backgroundImage->texture, texture);
    EXPECT_GE(SoftPixels(blurred), 12);  // a few source pixels of spread on each side of each edge
    EXPECT_GT(blurred.At(80, 60).r, 200);
    EXPECT_LT(blurred.At(2, 60).r, 30);
    // Back on the screen, with its shape, and the effects off until the next snapshot.
    EXPECT_EQ(camera.targetTexture, nullptr);
    EXPECT_FLOAT_EQ(camera.Aspect(), screenAspect);
    EXPECT_FALSE(volume.Enabled() || layer.Enabled() || snapper.blurEffect->IsOn());
    // Another frame is drawn here, so the next line shows that it went to the screen and not into
    // the texture.
    EXPECT_LE(SoftPixels(Capture()), 4);
    EXPECT_EQ(texture->Pixels(), blurred);  // kept until the next snapshot

    snapper.EnableBlurEffect(true);
    EXPECT_TRUE(volume.Enabled() && layer.Enabled() && snapper.blurEffect->IsOn());
    holder.SetActive(false);
    EXPECT_FALSE(volume.Enabled() || layer.Enabled() || snapper.blurEffect->IsOn());
}

TEST(BlurEffectTest, MoreRoundsSpreadFurtherAndAFlatPictureStaysFlat) {
    Image line(64, 8, {0, 0, 0, 255});
    // A white column one pixel wide on black; reach() counts how many pixels of a row are lit
    // afterwards, which would be 1 without blur.
    for (int y = 0; y < 8; ++y) line.At(32, y) = {255, 255, 255, 255};
    Blur blur;
    const auto reach = [&](int rounds) {
        blur.BlurIterations = rounds;
        const Image out = RenderBlur(line, blur);
        int lit = 0;
        for (int x = 0; x < 64; ++x) lit += out.At(x, 4).r > 2;
        return lit;
    };
    const int one = reach(1), three = reach(3);
    EXPECT_GT(one, 4);
    EXPECT_GT(three, one);

    // Blurring equal pixels must give them back exactly, edges included, even at reduced size. The
    // rounds are still 3 from the last reach().
    const Image flat(30, 20, {90, 120, 200, 255});
    blur.Downsample = 2;
    EXPECT_EQ(RenderBlur(flat, blur), flat);
}

}  // namespace
}  // namespace KIVO::Testing
