#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pieces.h"
#include "engine/ui/shape_sheet.h"
#include "support/engine/engine_test.h"

namespace KIVO::UI {
namespace {

/// Draws a canvas into a list by hand: on the test host's screen a canvas unit is half a pixel.
class GraphicsTest : public Testing::EngineTest {
protected:
    GraphicsTest() : canvas(ui::Screen("Screen", Color::Clear())) {}

    Image& Picture(Vec2 size) {
        SceneObject& object = canvas.CreateChild("Picture");
        ui::Place(object, Vec2(0), Vec2(0), Vec2(0), {0, 0}, size);
        return object.AddComponent<Image>();
    }

    /// The rectangles of the quads drawn, in pixels.
    std::vector<Rect> Quads() {
        Step();
        DrawList list(host.screen.Size());
        canvas.GetComponent<Canvas>()->Draw(list);
        std::vector<Rect> quads;
        const auto& v = list.Vertices();
        for (size_t i = 0; i + 5 < v.size(); i += 6) {
            quads.push_back(BoundsOf({v[i].position, v[i + 1].position, v[i + 2].position, v[i + 5].position}));
        }
        return quads;
    }

    SceneObject& canvas;
};

TEST_F(GraphicsTest, SlicedImagesKeepTheirCornersAndShrinkThemOnlyWhereTheyMust) {
    Image& image = Picture({400, 200});
    image.sprite = ShapeSheet::Current().rounded;  // borders of 64 pixels
    image.type = Image::Type::Sliced;
    image.borderScale = 0.5f;  // 32 units, 16 pixels
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0], (Rect{0, 0, 16, 16}));     // lower left corner
    EXPECT_EQ(quads[4], (Rect{16, 16, 168, 68}));  // the middle stretches
    EXPECT_EQ(quads[8], (Rect{184, 84, 16, 16}));  // upper right corner

    RectOf(image.Object()).sizeDelta = {40, 200};  // narrower than two borders: they share what there is
    quads = Quads();
    EXPECT_EQ(quads[0], (Rect{0, 0, 10, 10}));
}

TEST_F(GraphicsTest, FilledAndAspectPreservingImagesDrawPartOfTheirRectangle) {
    Image& image = Picture({400, 200});
    image.sprite = Sprite::Create(Texture::Create(KIVO::Image(100, 50)));
    image.preserveAspect = true;
    RectOf(image.Object()).sizeDelta = {400, 400};  // a 2:1 picture in a square: centred, 400 by 200
    EXPECT_EQ(Quads().at(0), (Rect{0, 50, 200, 100}));

    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    image.fillFromEnd = true;  // the right quarter
    EXPECT_EQ(Quads().at(0), (Rect{150, 50, 50, 100}));
    image.fillMethod = Image::FillMethod::Vertical;
    image.fillFromEnd = false;  // the lower quarter
    EXPECT_EQ(Quads().at(0), (Rect{0, 50, 200, 25}));
    image.fillAmount = 0;
    EXPECT_TRUE(Quads().empty());
}

TEST_F(GraphicsTest, LaterSiblingsDrawOverEarlierOnesInBatchesAndGroupsFade) {
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& object = canvas.CreateChild(name);
        ui::Place(object, Vec2(0), Vec2(0), Vec2(0), {0, 0}, {100, 100});
        object.AddComponent<Image>().color = Color::Hex(0xFF0000);
    }
    canvas.GetTransform().Child(1).SetAsLastSibling();                                 // B last
    canvas.GetTransform().Child(1).Object().AddComponent<CanvasGroup>().alpha = 0.5f;  // C, now in the middle
    Step();
    DrawList list(host.screen.Size());
    canvas.GetComponent<Canvas>()->Draw(list);
    ASSERT_EQ(list.Vertices().size(), 18u);
    EXPECT_EQ(list.Batches().size(), 1u);  // plain colours share the shapes' texture
    EXPECT_EQ(list.Vertices()[6].color.a, 128);
    EXPECT_EQ(list.Vertices()[12].color.a, 255);

    // A mask clips what lies below it, with the radius that it asks for, in pixels.
    auto& mask = canvas.GetTransform().Child(0).Object().AddComponent<Mask>();
    mask.cornerRadius = 20;
    SceneObject& inner = canvas.GetTransform().Child(0).Object().CreateChild("Inner");
    ui::Place(inner, Vec2(0), Vec2(0), Vec2(0), {0, 0}, {300, 300}).Object().AddComponent<Image>();
    Step();
    DrawList clipped(host.screen.Size());
    canvas.GetComponent<Canvas>()->Draw(clipped);
    ASSERT_EQ(clipped.Batches().size(), 3u);
    EXPECT_EQ(clipped.Batches()[1].clip.bounds, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(clipped.Batches()[1].clip.radius, 10);
}

}  // namespace
}  // namespace KIVO::UI
