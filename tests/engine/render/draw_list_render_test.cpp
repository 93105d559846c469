/*
 * Renders draw lists to an image and compares single pixels with expected colours. A test passes a
 * function to Draw, which subscribes it to the immediate list and captures the picture;
 * ListOverlay feeds the same kind of function in through a registered overlay. Positions are
 * pixels counted from the bottom left, in the shapes and in the image alike. The probed points lie
 * a few pixels away from edges, so smoothing there cannot disturb the result.
 */
#include "engine/render/draw_list.h"
#include "engine/render/overlay.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

constexpr Color RED = Color::Hex(0xFF0000), BLUE = Color::Hex(0x0000FF), GREEN = Color::Hex(0x00FF00);

/// An overlay that replays a function, as a canvas would.
struct ListOverlay final : Overlay {
    std::function<void(DrawList&)> fill;
    int order = 0;
    void Draw(DrawList& list) override { fill(list); }
    int SortingOrder() const override { return order; }
};

class DrawListRender : public RenderTest {
protected:
    Image Draw(std::function<void(DrawList&)> fill) {
        Overlays::Current().immediate.Subscribe(lifetime, std::move(fill));
        return Capture();
    }

    // Owns the subscription made in Draw and the overlays tests add, so they stay in force after
    // Draw returns.
    Lifetime lifetime;
};

TEST_F(DrawListRender, LaterShapesCoverEarlierOnesAndBlendLikeAPainter) {
    const Image image = Draw([](DrawList& list) {
        list.AddRect({10, 10, 100, 100}, RED);
        list.AddRect({60, 60, 100, 100}, BLUE);
        list.AddRect({200, 10, 100, 100}, RED);
        // Half white over red leaves red at 255 and lifts green and blue to 255 * 0.5 = 128, which
        // is 0xFF8080. Mixing in linear light would give about 188 instead.
        list.AddRect({200, 10, 100, 100}, Color::White().WithAlpha(0.5f));
    });
    EXPECT_THAT(image.At(30, 30), IsNear(RED, 2));
    EXPECT_THAT(image.At(80, 80), IsNear(BLUE, 2));
    EXPECT_THAT(image.At(150, 150), IsNear(BLUE, 2));
    EXPECT_THAT(image.At(250, 50), IsNear(Color::Hex(0xFF8080), 2));  // in sRGB, as a drawing program mixes
    EXPECT_THAT(image.At(5, 5), IsNear(Color::Black(), 0));
}

TEST_F(DrawListRender, OverlaysDrawBySortingOrderAndTheImmediateListLast) {
    ListOverlay top, bottom;
    top.order = 2;
    top.fill = [](DrawList& list) { list.AddRect({0, 0, 100, 100}, GREEN); };
    bottom.order = 1;
    bottom.fill = [](DrawList& list) { list.AddRect({0, 0, 200, 200}, RED); };
    // The higher order is added first, so drawing in the order of adding would leave red over
    // green.
    Overlays::Current().Add(lifetime, top);
    Overlays::Current().Add(lifetime, bottom);
    const Image image = Draw([](DrawList& list) { list.AddRect({0, 0, 50, 50}, BLUE); });
    EXPECT_THAT(image.At(25, 25), IsNear(BLUE, 2));
    EXPECT_THAT(image.At(75, 75), IsNear(GREEN, 2));
    EXPECT_THAT(image.At(150, 150), IsNear(RED, 2));
}

TEST_F(DrawListRender, ClipsCutShapesAndRoundTheirCorners) {
    const Image image = Draw([](DrawList& list) {
        // The corner's circle has its centre at (50, 50) and radius 30. The point (22, 22) is
        // about 39.6 away from it and is cut, while (70, 22) lies past the rounded part.
        list.PushClip({20, 20, 100, 100}, 30);
        list.AddRect({0, 0, 300, 200}, RED);
        list.PopClip();
        list.PushClip({200, 20, 50, 50});
        list.AddRect({0, 0, 300, 200}, BLUE);
        list.PopClip();
    });
    EXPECT_THAT(image.At(70, 70), IsNear(RED, 2));
    EXPECT_THAT(image.At(70, 22), IsNear(RED, 2));             // an edge keeps its straight part
    EXPECT_THAT(image.At(22, 22), IsNear(Color::Black(), 2));  // the corner is cut off
    EXPECT_THAT(image.At(130, 70), IsNear(Color::Black(), 2));
    EXPECT_THAT(image.At(225, 45), IsNear(BLUE, 2));
    EXPECT_THAT(image.At(255, 45), IsNear(Color::Black(), 2));
}

TEST_F(DrawListRender, MasksShowShapesOnlyWhereTheirTextureIsOpaque) {
    // The left half opaque, the right half clear.
    Image pixels(4, 1);
    pixels.At(0, 0) = pixels.At(1, 0) = {255, 255, 255, 255};
    const auto mask = Texture::Create(pixels, {.mipmaps = false});
    const Image image = Draw([&](DrawList& list) {
        // The mask spans x from 100 to 200, so its opaque and clear halves meet at 150, between
        // the probes at 110 and 190.
        list.PushMask(CornersOf({100, 50, 100, 100}), mask);
        list.AddRect({0, 0, 320, 240}, GREEN);
        list.PopMask();
    });
    EXPECT_THAT(image.At(110, 100), IsNear(GREEN, 2));
    EXPECT_THAT(image.At(190, 100), IsNear(Color::Black(), 2));
    EXPECT_THAT(image.At(50, 100), IsNear(Color::Black(), 2));  // outside the mask's parallelogram
}

TEST_F(DrawListRender, TexturesAreDrawnTheRightWayUpAndTinted) {
    Image pixels(1, 2);
    pixels.At(0, 0) = {255, 255, 255, 255};  // the bottom row
    pixels.At(0, 1) = {0, 0, 255, 255};
    const auto texture = Texture::Create(pixels, {.mipmaps = false});
    // The tint multiplies the texels: white times red stays red, blue times red is black. A
    // picture drawn upside down would swap the two results.
    const Image image = Draw([&](DrawList& list) { list.AddRect({0, 0, 100, 200}, RED.WithAlpha(1), texture); });
    EXPECT_THAT(image.At(50, 20), IsNear(RED, 2));
    EXPECT_THAT(image.At(50, 180), IsNear(Color::Black(), 2));
}

}  // namespace
}  // namespace KIVO::Testing
