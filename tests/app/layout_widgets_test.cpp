/*
 * Checks widgets that size or place interface elements from their surroundings: grid cells, phone
 * margins, an expander, scroll pages, a layout refresher and a sprite mask. Most tests build the
 * object inactive, fill in the widget's settings and then activate it, because the widgets do
 * their work on being enabled. The refresher and the mask finish a frame later and need a step
 * before their result can be read. Expected values are worked out from the sizes given in each
 * test.
 */
#include <gmock/gmock.h>

#include "app/widgets/grid_layout_cell_size_setter.h"
#include "app/widgets/layout_refresher.h"
#include "app/widgets/phone_scaler.h"
#include "app/widgets/phone_transform.h"
#include "app/widgets/sprite_mask_size_and_positon_matcher.h"
#include "app/widgets/vertical_expander.h"
#include "app/widgets/viewport_percentage_resizer.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace App;

constexpr float EPSILON = 0.01f;

/// A canvas on the test host's 540 by 1170 pixel screen (a phone): 1080 by 2340 units, half a pixel each.
struct LayoutWidgetsTest : EngineTest {
    LayoutWidgetsTest() : canvas(SceneObject::Create("Canvas")) { canvas.AddComponent<UI::Canvas>(); }

    // With equal anchors `size` is the rectangle's real size; with anchors apart it is added to
    // the span between them, so 0 means filling that span.
    static UI::RectTransform& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                                    Vec2 size) {
        UI::RectTransform& rect = UI::RectOf(object);
        rect.anchorMin = anchorMin, rect.anchorMax = anchorMax, rect.pivot = pivot;
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    /// A rectangle of that size in the middle of the canvas.
    UI::RectTransform& Centred(std::string name, Vec2 size) {
        return Place(canvas.CreateChild(std::move(name)), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), size);
    }

    SceneObject& canvas;
};

// The cell width is what the parent leaves after padding and gaps, shared among the columns: (1000
// - 30 - 30 - 2 * 20) / 3 = 300. The height is the width times the ratio, 300 at first.
TEST_F(LayoutWidgetsTest, GridCellsShareTheParentsWidthAndFollowTheRatioOnEachEnabling) {
    UI::RectTransform& parent = Centred("Parent", {1000, 2000});
    SceneObject& gridObject = parent.Object().CreateChild("Grid");
    gridObject.SetActive(false);
    Place(gridObject, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    auto& grid = gridObject.AddComponent<UI::GridLayoutGroup>();
    for (int i = 0; i < 4; ++i) UI::RectOf(gridObject.CreateChild("Cell" + std::to_string(i)));
    auto& setter = gridObject.AddComponent<GridLayoutCellSizeSetter>();
    setter.spacing = {20, 10};
    setter.padding = {30, 30, 5, 5};

    gridObject.SetActive(true);
    // Neither reference was assigned by the test; the setter found the grid on its own object and
    // the rectangle on the parent.
    EXPECT_EQ(setter.grid.Get(), &grid);
    EXPECT_EQ(setter.parentRectTransform.Get(), &parent);
    EXPECT_EQ(grid.constraint, UI::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid.constraintCount, 3);
    EXPECT_EQ(grid.spacing, Vec2(20, 10));
    EXPECT_FLOAT_EQ(grid.padding.left, 30);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 300);
    EXPECT_FLOAT_EQ(grid.cellSize.y, 300);

    // Three cells fill a row exactly; the fourth starts the next.
    canvas.GetComponent<UI::Canvas>()->RebuildLayout();
    const Vec2 fourth = UI::RectOf(gridObject.GetTransform().Child(3).Object()).AnchoredPosition();
    const Vec2 third = UI::RectOf(gridObject.GetTransform().Child(2).Object()).AnchoredPosition();
    // The third cell is two columns to the right of the fourth, 2 * (300 + 20) = 640, and one row
    // above it, 300 + 10 = 310.
    EXPECT_NEAR(third.x - fourth.x, 640, EPSILON);
    EXPECT_NEAR(third.y - fourth.y, 310, EPSILON);

    // A new ratio, or column count, shows at the next enabling.
    setter.elementHeightToWidthRatio = 1.5f;
    // Changing the field alone has no effect. Disabling and enabling the setter applies it: 300 *
    // 1.5 = 450.
    EXPECT_FLOAT_EQ(grid.cellSize.y, 300);
    setter.SetEnabled(false);
    setter.SetEnabled(true);
    EXPECT_FLOAT_EQ(grid.cellSize.y, 450);

    // Taken literally, zero columns would mean dividing by zero. As one column without gaps the
    // cell gets 1000 - 60 = 940.
    setter.elementsPerColumn = 0;  // counts as one column
    setter.Apply();
    EXPECT_EQ(grid.constraintCount, 1);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 940);
}

TEST_F(LayoutWidgetsTest, PhonesGetTheirOwnScaleAndMargins) {
    // The parent reaches from -500 to 500 both ways. On the phone the left edge moves to -490, the
    // width becomes 1000 - 10 - 20 = 970 and the height 1000 - 30 = 970, while the lower edge
    // stays at -500. The tablet keeps the full rectangle and a scale of 1.
    const struct {
        int width, height;
        float dpi;
        float scale;
        Rect rect;  ///< in the parent's space, for margins of 10 left, 20 right and 30 top, the bottom's left alone
    } devices[] = {{1080, 1920, 480, 1.2f, {-490, -500, 970, 970}},  // phone
                   {1536, 2048, 320, 1, {-500, -500, 1000, 1000}}};  // tablet
    for (const auto& device : devices) {
        // The screen is set before the object is activated, since the widgets tell a phone from a
        // tablet at that point.
        host.SetScreen(device.width, device.height, device.dpi);
        UI::RectTransform& parent = Centred("Parent", {1000, 1000});
        SceneObject& object = parent.Object().CreateChild("Scaled");
        object.SetActive(false);
        // An off-centre pivot shows that the margins hold for the edges wherever the pivot lies;
        // with a centred one a mistake in this could cancel out.
        UI::RectTransform& rect = Place(object, Vec2(0), Vec2(1), {0.3f, 0.8f}, Vec2(0), Vec2(0));
        object.AddComponent<PhoneScaler>();
        auto& margins = object.AddComponent<PhoneTransform>();
        margins.setPhoneLeft = margins.setPhoneRight = margins.setPhoneTop = true;
        // The bottom margin has a value but its switch is left off, so the 40 must not appear in
        // the result.
        margins.left = 10, margins.right = 20, margins.top = 30, margins.bottom = 40;
        object.SetActive(true);

        EXPECT_EQ(object.GetTransform().LocalScale(), Vec3(device.scale)) << device.width;
        // Brings the transform's local position up to date with the changed margins before it is
        // read.
        rect.Apply();
        const Vec2 local(object.GetTransform().LocalPosition());
        // LocalRect is measured from the pivot, so the local position is added to get coordinates
        // in the parent's space. The phone's scale of 1.2 is not part of these numbers.
        const Rect placed = rect.LocalRect();
        EXPECT_NEAR(placed.x + local.x, device.rect.x, EPSILON) << device.width;
        EXPECT_NEAR(placed.y + local.y, device.rect.y, EPSILON) << device.width;
        EXPECT_NEAR(placed.width, device.rect.width, EPSILON) << device.width;
        EXPECT_NEAR(placed.height, device.rect.height, EPSILON) << device.width;
        Destroy(parent.Object());
        Step();
    }
}

TEST_F(LayoutWidgetsTest, AnExpanderSpansTheRoomBetweenItsMarkers) {
    UI::RectTransform& parent = Centred("Parent", {800, 1600});
    // Moving the parent away from the canvas's middle would shift the result by 100 if the
    // expander worked in canvas coordinates instead of its parent's.
    parent.SetAnchoredPosition({0, 100});
    SceneObject& header = parent.Object().CreateChild("Header");
    // Both markers have no height, so whichever of their edges the expander uses lies at the same
    // level.
    Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {0, 0});
    SceneObject& bar = parent.Object().CreateChild("Bar");
    Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0});

    SceneObject& middle = parent.Object().CreateChild("Middle");
    middle.SetActive(false);
    // The pivot is at the top edge, so the anchored position is the upper limit itself, 600. The
    // height is 600 + 650 = 1250. The x position of 25 and the width of 300 must survive.
    UI::RectTransform& rect = Place(middle, Vec2(0.5f), Vec2(0.5f), {0.5f, 1}, {25, 0}, {300, 10});
    auto& expander = middle.AddComponent<VerticalExpander>();
    expander.upperLimit = UI::RectOf(header);
    expander.lowerLimit = UI::RectOf(bar);
    middle.SetActive(true);

    // The header's edge lies 800 - 200 above the parent's middle, the bar's 800 - 150 below it.
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(25, 600));
    EXPECT_NEAR(rect.Size().y, 1250, EPSILON);
    EXPECT_NEAR(rect.Size().x, 300, EPSILON);
}

TEST_F(LayoutWidgetsTest, PagesAreSizedByAFractionOfTheScrollView) {
    // A ratio of -1 leaves that side as it is. The second view is 1080 - 80 = 1000 wide, half of
    // which is 500; the third is 2340 - 340 = 2000 high, a quarter of which is 500. In the fourth
    // the canvas's height is added although the view does not stretch: (2340 + 600) / 4 = 735.
    // Widths differ here: the first takes half of 800 alone.
    const struct {
        Vec2 anchorMin, anchorMax, sizeDelta;
        float xRatio, yRatio;
        Vec2 size;
    } cases[] = {
        {Vec2(0.5f), Vec2(0.5f), {800, 600}, 0.5f, -1, {400, 50}},   // keeps its own height
        {{0, 0.5f}, {1, 0.5f}, {-80, 600}, 0.5f, -1, {500, 50}},     // stretches across the 1080 units
        {{0.5f, 0}, {0.5f, 1}, {800, -340}, -1, 0.25f, {70, 500}},   // stretches up and down
        {Vec2(0.5f), Vec2(0.5f), {800, 600}, -1, 0.25f, {70, 735}},  // counts the canvas's height all the same
        {Vec2(0.5f), Vec2(0.5f), {800, 600}, -1, -1, {70, 50}},      // keeps both
    };
    for (const auto& c : cases) {
        SceneObject& view = canvas.CreateChild("View");
        Place(view, c.anchorMin, c.anchorMax, Vec2(0.5f), Vec2(0), c.sizeDelta);
        SceneObject& content = view.CreateChild("Content");
        view.AddComponent<UI::ScrollRect>().content = UI::RectOf(content);
        // The page sits below the content and not directly below the view, so the resizer has to
        // look further up than its parent.
        SceneObject& page = content.CreateChild("Page");
        page.SetActive(false);
        UI::RectTransform& rect = Place(page, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {70, 50});
        auto& resizer = page.AddComponent<ViewportPercentageResizer>();
        resizer.xRatio = c.xRatio, resizer.yRatio = c.yRatio;
        // Activated after the ratios are set, as the size is computed on enabling.
        page.SetActive(true);
        EXPECT_NEAR(rect.Size().x, c.size.x, EPSILON) << c.xRatio << " " << c.yRatio;
        EXPECT_NEAR(rect.Size().y, c.size.y, EPSILON) << c.xRatio << " " << c.yRatio;
        Destroy(view);
        Step();
    }
}

TEST_F(LayoutWidgetsTest, ARefresherLaysOutARectangleThatNoCanvasLaysOut) {
    // Created at the top level without a canvas above it, so the refresher is what sets the layout
    // going.
    SceneObject& column = SceneObject::Create("Column");
    column.SetActive(false);
    Place(column, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {400, 400});
    auto& layout = column.AddComponent<UI::VerticalLayoutGroup>();
    // The children keep their own 100 by 100 size, which makes the distance between them
    // predictable.
    layout.childControlHeight = layout.childControlWidth = false;
    UI::RectTransform& first =
        Place(column.CreateChild("First"), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {100, 100});
    UI::RectTransform& second =
        Place(column.CreateChild("Second"), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {100, 100});
    column.AddComponent<LayoutRefresher>();

    column.SetActive(true);
    EXPECT_EQ(first.AnchoredPosition(), second.AnchoredPosition());  // nothing until the end of the frame
    Step();
    // Stacked without spacing, the second lies one child height, 100, below the first.
    EXPECT_NEAR(first.AnchoredPosition().y - second.AnchoredPosition().y, 100, EPSILON);
}

TEST_F(LayoutWidgetsTest, AMaskCoversTheScreenAreaOfItsRectangleOneFrameAfterItIsEnabled) {
    SceneObject& eye = SceneObject::Create("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the visible height in world units: the view is 10 units high over 1170 pixels.
    camera.orthographicSize = 5;

    const struct {
        Vec2 position, size;  ///< canvas units from the canvas's middle
    } targets[] = {{{0, 0}, {540, 1170}}, {{270, -400}, {200, 300}}, {{-300, 900}, {400, 100}}};
    for (const auto& t : targets) {
        UI::RectTransform& target = Centred("Target", t.size);
        target.SetAnchoredPosition(t.position);
        SceneObject& maskObject = SceneObject::Create("Mask");
        maskObject.SetActive(false);
        auto picture = std::make_shared<Texture>(Image(200, 100));
        auto& mask = maskObject.AddComponent<SpriteMask>();
        mask.sprite = Sprite::Create(picture);
        // At 50 pixels per unit the 200 by 100 picture measures 4 by 2 units. These are the
        // reduction factors, by which the wanted size is divided to get the scale.
        mask.sprite->pixelsPerUnit = 50;
        auto& matcher = maskObject.AddComponent<SpriteMaskSizeAndPositonMatcher>();
        matcher.target = target;
        matcher.cam = camera;

        maskObject.SetActive(true);
        EXPECT_FLOAT_EQ(matcher.reductionFactorX, 4);
        EXPECT_FLOAT_EQ(matcher.reductionFactorY, 2);
        // Enabling measures the sprite but does not fit it yet; the scale is still 1 until the
        // frame has passed.
        EXPECT_EQ(maskObject.GetTransform().LocalScale(), Vec3(1));
        Step();

        // The sprite, 4 by 2 units at scale 1, seen through the camera, lands on the rectangle's pixels.
        const Vec3 centre = maskObject.GetTransform().Position(), scale = maskObject.GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(centre.z, 0.02f);
        // Half the sprite's extent at the fitted scale. For the first target, 270 by 585 pixels or
        // about 2.31 by 5 units, the scale is about 0.58 by 2.5, and the half extents are about
        // 1.15 and 2.5.
        const Vec3 half(2 * scale.x, 1 * scale.y, 0);
        const Vec2 low(camera.WorldToScreenPoint(centre - half)), high(camera.WorldToScreenPoint(centre + half));
        const Rect expected = target.ScreenRect();
        // The comparison is in screen pixels, where 0.05 leaves room for rounding in the way from
        // canvas to world and back.
        EXPECT_NEAR(low.x, expected.x, 0.05f) << t.position.x;
        EXPECT_NEAR(low.y, expected.y, 0.05f) << t.position.x;
        EXPECT_NEAR(high.x, expected.x + expected.width, 0.05f) << t.position.x;
        EXPECT_NEAR(high.y, expected.y + expected.height, 0.05f) << t.position.x;
        Destroy(maskObject);
        Destroy(target.Object());
        Step();
    }
}

}  // namespace
}  // namespace KIVO::Testing
