/*
 * Renders small scenes of squares, sprites, lights and cameras, and checks the colours that reach
 * the picture. SceneRender supplies a camera at the origin and a helper that places squares; a
 * test captures a frame and uses PixelAt to find where a world point landed, so it needs no
 * knowledge of the camera's projection. Changes made after one Capture show in the next, which
 * several tests use to compare before and after. The last two tests render nothing: they check
 * volume weights and picture decoding directly.
 */
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_process.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

constexpr Color RED = Color::Hex(0xFF0000), BLUE = Color::Hex(0x0000FF), GREEN = Color::Hex(0x00FF00);
const Color BACKGROUND = Color::Hex(0x202020);

/// A camera at the origin looking along z, and unlit squares whose colours come out exactly.
class SceneRender : public RenderTest {
protected:
    SceneRender() {
        camera.clear = CameraClear::SolidColor;
        camera.backgroundColor = BACKGROUND;
    }

    // Squares share one mesh and one of two materials, and take their colour from the renderer. A
    // change to the shared material would therefore show on the other squares using it, so tests
    // that need a different one assign it to the returned renderer.
    MeshRenderer& Square(Vec3 position, Color color, bool transparent = false) {
        SceneObject& object = SceneObject::Create("Square");
        object.GetTransform().SetPosition(position);
        auto& material = transparent ? translucent : unlit;
        MeshRenderer& renderer = AddMesh(object, quad, material);
        renderer.color = color;
        return renderer;
    }

    /// The pixel where a point of the world lands.
    Color32 PixelAt(const Image& image, Vec3 world, const Camera* seenBy = nullptr) {
        // Without a camera given, the fixture's own is used. The cast drops the fraction, giving
        // the pixel that contains the point; the point has to be in view, as nothing here checks
        // the range.
        const Vec3 screen = (seenBy ? *seenBy : camera).WorldToScreenPoint(world);
        return image.At(int(screen.x), int(screen.y));
    }

    std::shared_ptr<Mesh> quad = Mesh::Quad(Vec2(1));
    std::shared_ptr<Material> unlit = Material::Unlit(Color::White());
    std::shared_ptr<Material> translucent =
        std::make_shared<Material>(Material{.color = Color::White(), .lit = false, .transparent = true});
    // Created while members are initialised, so after the RenderTest base and before the
    // constructor body that sets its clear colour.
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
};

TEST_F(SceneRender, NearerSurfacesHideFartherOnesWhicheverIsAddedFirst) {
    // Both orders are tried because with a single one, drawing simply in the order of adding could
    // give the right answer.
    for (const bool nearFirst : {true, false}) {
        SceneObject& group = SceneObject::Create("Group");
        const auto add = [&](float z, Color color) {
            Square({0, 0, z}, color).GetTransform().SetParent(&group.GetTransform());
        };
        if (nearFirst) {
            add(5, RED);
            add(8, BLUE);
        } else {
            add(8, BLUE);
            add(5, RED);
        }
        for (Transform* square : group.GetTransform().Children()) square->SetLocalScale(Vec3(2));
        const Image image = Capture();
        EXPECT_THAT(PixelAt(image, {0, 0, 5}), IsNear(RED, 1)) << nearFirst;
        // The squares are children of the group and go with it at once. If they stayed, the red
        // one of the first round could pass the check for the second.
        DestroyImmediate(group);
    }
}

TEST_F(SceneRender, RenderersThatShareAMeshAndMaterialAreOneCallEachInItsOwnColour) {
    const Color colors[] = {RED, GREEN, BLUE, Color::Hex(0xFFCC00)};
    // The centres are at x = -3, -1, 1 and 3, so squares one unit wide leave gaps between them.
    for (int i = 0; i < 4; ++i) Square({-3 + 2 * i, 0, 10}, colors[i]);
    Square({0, 3, 10}, RED).material = Material::Unlit(Color::White());  // another material: another call
    Square({0, 0, -10}, RED);                                            // behind the camera: no instance
    Square({0, 0, 2000}, RED);                                           // beyond the far plane
    const Image image = Capture();
    for (int i = 0; i < 4; ++i) EXPECT_THAT(PixelAt(image, {-3 + 2 * i, 0, 10}), IsNear(colors[i], 1)) << i;
    // One call draws the four squares on the shared material and another the square with its own,
    // although both materials have the same content. The instances are those 4 + 1; the squares
    // behind the camera and beyond the far plane are not counted.
    EXPECT_EQ(renderer->LastFrame().sceneDrawCalls, 2);
    EXPECT_EQ(renderer->LastFrame().instances, 5);
}

TEST_F(SceneRender, TransparentSurfacesBlendOverOpaqueOnesFromBackToFront) {
    Square({0, 0, 20}, BLUE).GetTransform().SetLocalScale(Vec3(8));
    // Added front first, yet the nearer one must be laid on last.
    Square({0, 0, 10}, RED.WithAlpha(0.5f), true);
    Square({0, 0, 12}, GREEN.WithAlpha(0.5f), true).GetTransform().SetLocalScale(Vec3(2));
    const Image image = Capture();
    // Blue starts at 255. The green half makes it green 128, blue 128, and the red half then makes
    // it red 128, green 64, blue 64. Blending in the opposite order would swap the red and green
    // values.
    const Color32 middle = PixelAt(image, {0, 0, 10});
    EXPECT_NEAR(middle.r, 128, 2);  // the red half on top of
    EXPECT_NEAR(middle.g, 64, 2);   // the green half on top of
    EXPECT_NEAR(middle.b, 64, 2);   // the blue
}

TEST_F(SceneRender, CamerasDrawByOrderAndLayerAndClearOnlyDepthWhenAsked) {
    MeshRenderer& back = Square({0, 0, 10}, RED);
    back.GetTransform().SetLocalScale(Vec3(4));
    MeshRenderer& front = Square({0, 0, 30}, GREEN);  // farther, yet drawn later by its own camera
    front.Object().SetLayer(5);
    // The masks split the scene: this camera skips layer 5 and the top one sees nothing else, so
    // neither square is drawn twice.
    camera.layerMask = ~(1u << 5);

    Camera& top = SceneObject::Create("Top camera").AddComponent<Camera>();
    top.order = 1;
    // Clearing depth lets the green square at 30 pass in front of the red one at 10, while the
    // colours already drawn stay in place.
    top.clear = CameraClear::Depth;
    top.layerMask = 1u << 5;
    top.orthographic = true;
    top.orthographicSize = 2;
    camera.order = 0;

    const Image image = Capture();
    EXPECT_THAT(PixelAt(image, {0, 0, 30}, &top), IsNear(GREEN, 1));
    // Scaled by 4, the red square reaches 2 units to each side, so 1.8 is just inside its edge and
    // outside the green square in the middle.
    EXPECT_THAT(PixelAt(image, {1.8f, 0, 10}), IsNear(RED, 1));  // the first camera's picture stays around it
    EXPECT_THAT(image.At(2, 2), IsNear(BACKGROUND, 1));

    top.order = -1;  // now the first camera's clear wipes it out
    EXPECT_THAT(PixelAt(Capture(), {0, 0, 30}, &top), IsNear(RED, 1));
}

TEST_F(SceneRender, ACameraDrawsIntoItsTargetTextureWhichOthersCanShow) {
    Square({0, 0, 10}, GREEN).GetTransform().SetLocalScale(Vec3(20));
    Camera& mirror = SceneObject::Create("Mirror").AddComponent<Camera>();
    mirror.targetTexture = Texture::CreateTarget(64, 32);
    mirror.backgroundColor = BLUE;
    // Drawn before the fixture's camera, so the texture is already filled when a square shows it
    // in the same frame.
    mirror.order = -1;
    mirror.GetTransform().SetPosition({0, 0, 20});  // behind the square, so that it sees only its background
    const Image screen = Capture();
    EXPECT_THAT(mirror.targetTexture->Pixels().At(32, 16), IsNear(BLUE, 1));
    // The centre of the screen is still green, so the mirror's blue went to its texture and not to
    // the screen.
    EXPECT_THAT(screen.At(160, 120), IsNear(GREEN, 1));

    // White as the material's colour leaves the texture's blue unchanged. The square stands at 5,
    // in front of the green one at 10.
    Square({0, 0, 5}, Color::White()).material = Material::Unlit(Color::White(), mirror.targetTexture);
    EXPECT_THAT(PixelAt(Capture(), {0, 0, 5}), IsNear(BLUE, 1));
}

TEST_F(SceneRender, MaskedSurfacesShowOnlyInsideASpriteMask) {
    // A copy, because setting the flag on the shared material would also confine the green square
    // to the mask.
    auto inside = std::make_shared<Material>(*unlit);
    inside->visibleInsideMask = true;
    Square({0, 0, 10}, GREEN).GetTransform().SetLocalScale(Vec3(10));
    Square({0, 0, 9}, RED).material = inside;
    SceneObject& holder = SceneObject::Create("Mask");
    // The mask covers x from -1 to 0 and the red square x from -0.5 to 0.5. At -0.3 both are
    // present and red shows; at 0.3 the mask is missing, so the green square behind comes through.
    holder.GetTransform().SetPosition({-0.5f, 0, 9});
    Image circle(100, 200, {255, 255, 255, 255});  // one unit wide and two high, reaching over the red square's centre
    holder.AddComponent<SpriteMask>().sprite = Sprite::Create(Texture::Create(circle));
    const Image image = Capture();
    EXPECT_THAT(PixelAt(image, {-0.3f, 0, 9}), IsNear(RED, 1));
    EXPECT_THAT(PixelAt(image, {0.3f, 0, 9}), IsNear(GREEN, 1));
}

TEST_F(SceneRender, SpritesStandInTheirPlaneAtTheirPixelsPerUnit) {
    Image pixels(200, 100, {0, 0, 255, 255});
    for (int x = 100; x < 200; ++x) {
        for (int y = 0; y < 100; ++y) pixels.At(x, y) = {255, 0, 0, 255};
    }
    SceneObject& object = SceneObject::Create("Sprite");
    object.GetTransform().SetPosition({0, 0, 10});
    // At 100 pixels per unit the picture is 2 units wide and 1 high, centred on the object. It
    // spans x from -1 to 1 with the colours meeting at 0, and 1.2 falls outside it.
    object.AddComponent<SpriteRenderer>(Sprite::Create(Texture::Create(pixels, {.mipmaps = false})));
    const Image image = Capture();
    EXPECT_THAT(PixelAt(image, {-0.5f, 0, 10}), IsNear(BLUE, 1));
    EXPECT_THAT(PixelAt(image, {0.5f, 0, 10}), IsNear(RED, 1));
    EXPECT_THAT(PixelAt(image, {1.2f, 0, 10}), IsNear(BACKGROUND, 1));
}

TEST_F(SceneRender, SpritesDrawBySortingOrderBeforeDepth) {
    const auto sprite = Sprite::Create(Texture::Create(Image(100, 100, {255, 255, 255, 255})));
    const auto add = [&](float z, Color color, int order) {
        SceneObject& object = SceneObject::Create("Sprite");
        object.GetTransform().SetPosition({0, 0, z});
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>(sprite);
        renderer.color = color;
        renderer.sortingOrder = order;
    };
    add(12, RED, 1);  // farther, yet later
    add(10, BLUE, 0);
    // Red is farther away and was also added first, so sorting by depth or by creation would show
    // blue here.
    EXPECT_THAT(PixelAt(Capture(), {0, 0, 10}), IsNear(RED, 1));
}

TEST_F(SceneRender, APostProcessLayerGradesThePictureByTheVolumesItTakes) {
    Square({0, 0, 10}, RED).GetTransform().SetLocalScale(Vec3(20));
    PostProcessVolume& volume = SceneObject::Create("Volume").AddComponent<PostProcessVolume>();
    volume.settings.saturation = -1;
    EXPECT_THAT(Capture().At(160, 120), IsNear(RED, 1));  // no layer on the camera yet

    PostProcessLayer& layer = camera.Object().AddComponent<PostProcessLayer>();
    // With the saturation at -1 the three channels must be equal; how bright the grey is does not
    // matter to the test.
    const Color32 grey = Capture().At(160, 120);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);

    // The volume's object was never put on layer 3, so this mask leaves it out and the red returns
    // ungraded.
    layer.volumeLayerMask = 1u << 3;
    EXPECT_THAT(Capture().At(160, 120), IsNear(RED, 1));
}

TEST_F(SceneRender, EdgesAreSmoothedAndTheBackgroundPictureFillsTheView) {
    Image picture(2, 2, {0, 0, 255, 255});
    picture.At(0, 0) = picture.At(1, 0) = {255, 255, 0, 255};  // yellow below, blue above
    camera.Object().AddComponent<CameraBackground>().texture = Texture::Create(picture, {.mipmaps = false});
    MeshRenderer& square = Square({0, 0, 10}, Color::White());
    // The square is turned by 20 degrees so that its edges cut through pixels instead of running
    // along their borders.
    square.GetTransform().SetLocalScale(Vec3(7));
    square.GetTransform().SetLocalEulerAngles({0, 0, 20});
    const Image image = Capture();
    EXPECT_THAT(image.At(2, 2), IsNear(Color::Hex(0xFFFF00), 1));
    EXPECT_THAT(image.At(2, 237), IsNear(Color::Hex(0x0000FF), 1));
    // Where the slanted edges cross the plain blue at the top, some pixels are partly white.
    int blended = 0;
    // These rows are well above the middle at 120, where yellow meets blue. Blue and white both
    // have a blue channel of 255, so a mixture keeps it at 255 and the red channel alone tells how
    // much white is in a pixel.
    for (int y = 190; y < 230; ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color32 pixel = image.At(x, y);
            EXPECT_EQ(pixel.b, 255);
            // Adds 1 for a pixel that is neither plain blue, with red at 0, nor plain white, with
            // red at 255.
            blended += pixel.r > 20 && pixel.r < 235;
        }
    }
    EXPECT_GE(blended, 10);
}

TEST_F(SceneRender, LightsColourLitSurfacesInTheirOwnLightOnly) {
    MeshRenderer& lit = Square({-1, 0, 10}, Color::White());
    lit.material = Material::Glossy();
    lit.GetTransform().SetLocalScale(Vec3(1.5f));
    Square({1, 0, 10}, Color::White()).GetTransform().SetLocalScale(Vec3(1.5f));
    // Turned off so that ambient light cannot add green to the shaded surface and hide the colour
    // of the lamp.
    AmbientLight::Current().intensity = 0;
    Light& light = SceneObject::Create("Sun").AddComponent<Light>();
    light.color = RED;
    light.GetTransform().SetLocalEulerAngles({10, 10, 0});  // shining along z, a little off the camera's view

    const Image image = Capture();
    // A white surface under a red light returns red with little green. The square on the right is
    // unlit and must stay pure white under the same light.
    const Color32 shaded = PixelAt(image, {-1, 0, 10});
    EXPECT_GT(shaded.r, 100);
    EXPECT_LT(shaded.g, 40);
    EXPECT_THAT(PixelAt(image, {1, 0, 10}), IsNear(Color::White(), 1));

    light.SetEnabled(false);  // without lights the default ones come back
    const Color32 neutral = PixelAt(Capture(), {-1, 0, 10});
    EXPECT_GT(neutral.g, 100);
    // The bound asks for a roughly neutral tone, which the red light above could not have given.
    EXPECT_NEAR(neutral.r, neutral.g, 30);
}

TEST(PostProcessVolume, WeighsByWhereTheCameraStands) {
    // The host is declared first because the engine is built on it and so has to be destroyed
    // before it.
    TestHost host;
    Engine engine(host, {});
    PostProcessVolume& volume = SceneObject::Create("Volume").AddComponent<PostProcessVolume>();
    volume.isGlobal = false;
    volume.size = Vec3(2);
    volume.blendDistance = 4;
    volume.weight = 0.5f;
    // A size of 2 puts the faces 1 unit from the centre, and the weight fades over the next 4
    // units. At x = 3 the camera is 2 units outside, so the weight is 0.5 * (1 - 2 / 4) = 0.25. It
    // reaches 0 at x = 5 and does not go negative beyond, as the last case shows.
    const struct {
        Vec3 camera;
        float weight;
    } cases[] = {{{0, 0, 0}, 0.5f}, {{0.9f, 0, 0}, 0.5f}, {{3, 0, 0}, 0.25f}, {{5, 0, 0}, 0}, {{0, 0, -9}, 0}};
    for (const auto& c : cases) EXPECT_NEAR(volume.WeightAt(c.camera), c.weight, 1e-5f) << c.camera.x;
    volume.GetTransform().SetLocalScale(Vec3(3));  // the box grows with its object
    // Scaled by 3 the box reaches to x = 3, so 2.9 is inside and gets the full weight. Unscaled,
    // the point would be 1.9 units outside and get about 0.26.
    EXPECT_NEAR(volume.WeightAt({2.9f, 0, 0}), 0.5f, 1e-5f);
}

TEST(TextureDecoding, GivesNoTextureForADamagedOrAbsurdlyLargePicture) {
    Image picture(4, 4, {10, 20, 30, 255});
    const std::string png = picture.EncodePng();
    ASSERT_NE(Texture::Decode(png), nullptr);
    EXPECT_NE(Texture::Decode(picture.EncodeJpeg()), nullptr);
    EXPECT_EQ(Texture::Decode(png.substr(0, png.size() / 2)), nullptr);
    EXPECT_EQ(Texture::Decode("GIF89a"), nullptr);
    std::string huge = png;  // the header claims 100,000 by 100,000 pixels
    // The number 100,000 is 0x000186A0, stored with the highest byte first as PNG requires. The
    // casts are needed because 0x86 and 0xA0 do not fit a signed char, and braces forbid
    // narrowing.
    const char side[] = {0, 1, static_cast<char>(0x86), static_cast<char>(0xA0)};
    // In a PNG the width is at byte 16 and the height at byte 20, after the signature and the
    // first chunk's length and type. The length 4 is passed explicitly because the bytes begin
    // with a zero, which would end a C string at once.
    huge.replace(16, 4, side, 4);
    huge.replace(20, 4, side, 4);
    EXPECT_EQ(Texture::Decode(huge), nullptr);
}

}  // namespace
}  // namespace KIVO::Testing
