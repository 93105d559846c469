/*
 * Checks where the layout code puts rectangles: each test builds a small tree under one shared
 * canvas, runs a layout pass and compares the result with numbers worked out by hand. The pass
 * comes either from Step, which runs a frame, or from ForceLayout, which rebuilds at once, and
 * screen rectangles are read after one of the two. ScreenRect answers in pixels with y up, while
 * InParent turns that into canvas units with y down, so the anchor test expects pixels and the
 * group tests expect units.
 */
#include "engine/ui/layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "support/engine/engine_test.h"

namespace KIVO::UI {
namespace {

// Compares side by side, so that a failure shows which of the four numbers is off. The reported
// line is the same for every caller, hence `what` to tell the rectangles apart.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

/// A canvas on the test host's 540 by 1170 pixel screen: 1080 by 2340 units, half a pixel each.
class LayoutTest : public Testing::EngineTest {
protected:
    LayoutTest() : canvas(SceneObject::Create("Canvas")) { canvas.AddComponent<Canvas>(); }

    RectTransform& Child(SceneObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 position, Vec2 size) {
        RectTransform& rect = RectOf(parent.CreateChild(std::move(name)));
        rect.anchorMin = anchorMin, rect.anchorMax = anchorMax, rect.pivot = pivot;
        // A size delta is added to the span between the anchors: with both anchors on one point it
        // is the size itself, with stretched anchors it is a difference and may be negative.
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    /// A rectangle of `size` units with its lower left corner on the canvas's.
    RectTransform& Box(std::string name, Vec2 size) {
        return Child(canvas, std::move(name), Vec2(0), Vec2(0), Vec2(0), Vec2(0), size);
    }

    // Sets the three widths a horizontal share-out works with, and only a preferred height. The 60
    // units are the height that the row test expects for all its children.
    static LayoutElement& Ask(RectTransform& rect, float min, float preferred, float flexible, float height = 60) {
        auto& element = rect.Object().AddComponent<LayoutElement>();
        element.minWidth = min, element.preferredWidth = preferred, element.flexibleWidth = flexible;
        element.preferredHeight = height;
        return element;
    }

    /// In canvas units from the parent's upper left corner, y down: as layouts count.
    static Rect InParent(const RectTransform& rect) {
        // Twice the pixels gives units only at the fixture's scale of 0.5. The y term is the gap
        // between the two upper edges: a child at 35 px, 30 px high, in a row 100 px high at 0
        // gives (0 + 100 - 35 - 30) * 2 = 70 units.
        const Rect parent = rect.ParentRectTransform()->ScreenRect(), own = rect.ScreenRect();
        return {(own.x - parent.x) * 2, (parent.y + parent.height - own.y - own.height) * 2, own.width * 2,
                own.height * 2};
    }

    /// A forced rebuild: the layout now, without a frame.
    void ForceLayout() { canvas.GetComponent<Canvas>()->RebuildLayout(); }

    SceneObject& canvas;
};

TEST_F(LayoutTest, PlacesRectanglesByAnchorsPivotAndOffsets) {
    const struct {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect pixels;
    } cases[] = {
        {"corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {5, 10, 50, 25}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {10, 15, 520, 1140}},
        {"upper right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {430, 1105, 100, 50}},
        {"odd pivot", {0.5f, 0.25f}, {0.5f, 0.25f}, {0.25f, 0.75f}, {0, 0}, {400, 200}, {220, 217.5f, 200, 100}},
    };
    // The case name becomes the object's name, by which "inner" finds its parent and the checks
    // find each rectangle again. For "odd pivot" the anchor lies at (540, 585) units; the pivot
    // takes off 100 and 150, which leaves (440, 435), or (220, 217.5) pixels.
    for (const auto& c : cases) Child(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    RectTransform& inner =
        Child(*FindObject("stretched"), "inner", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {100, 100});
    Step();
    for (const auto& c : cases) ExpectRect(RectOf(*FindObject(c.name)).ScreenRect(), c.pixels, c.name);
    ExpectRect(inner.ScreenRect(), {245, 20, 50, 50}, "inner");

    // Moving the object moves its anchored position, and the next pass keeps it there.
    inner.GetTransform().SetLocalPosition(inner.GetTransform().LocalPosition() + Vec3(30, 0, 0));
    // Read before the next Step: the anchored position follows the transform at once, from 0 to 30
    // units. On the screen that is 15 pixels, so x goes from 245 to 260.
    EXPECT_NEAR(inner.AnchoredPosition().x, 30, 0.01f);
    Step();
    ExpectRect(inner.ScreenRect(), {260, 20, 50, 50}, "moved");
}

TEST_F(LayoutTest, TheCanvasScaleFollowsTheWidthTheHeightOrTheShorterSide) {
    Canvas& scaler = *canvas.GetComponent<Canvas>();
    // With matchHeight 0 the scale is width / 1080, with 1 it is height / 1920, as 960 / 1920 =
    // 0.5 shows. With shorterSide the shorter side is divided by 1080 whatever matchHeight says:
    // 1024 by 768 gives 768 / 1080, not 768 / 1920.
    const struct {
        int width, height;
        float matchHeight;
        bool shorterSide;
        float scale;
    } cases[] = {
        {540, 1170, 0, false, 0.5f},     {1170, 540, 0, false, 1170 / 1080.f}, {540, 960, 1, false, 0.5f},
        {540, 1170, 0, true, 0.5f},      {1170, 540, 0, true, 0.5f},           {1024, 768, 1, true, 768 / 1080.f},
        {1080, 1920, 0.5f, false, 1.0f},
    };
    for (const auto& c : cases) {
        host.SetScreen(c.width, c.height, 210);
        scaler.matchHeight = c.matchHeight, scaler.matchShorterSide = c.shorterSide;
        EXPECT_NEAR(scaler.ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesOutTheRoomByMinimumPreferredAndFlexibleSizes) {
    RectTransform& row = Box("row", {1000, 200});
    auto& group = row.Object().AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom. The sides and two gaps take 20 + 30 + 2 * 10 = 70 units of the
    // width, and the preferred widths add 400, which makes the 470 used below.
    group.padding = {20, 30, 10, 10};
    group.spacing = 10;
    group.childAlignment = {0, 0.5f};
    RectTransform& a = Box("a", {0, 0});
    RectTransform& b = Box("b", {0, 0});
    RectTransform& c = Box("c", {0, 0});
    // The boxes start as children of the canvas. They stand in the row from left to right in the
    // order in which they are moved here.
    for (RectTransform* child : {&a, &b, &c}) child->GetTransform().SetParent(&row.GetTransform(), false);
    Ask(a, 50, 100, 0);
    Ask(b, 0, 200, 1);
    Ask(c, 100, 100, 0);

    // Room to spare: 1000 less 470 preferred goes to b, the only flexible one; all are 60 high, centred in 180.
    Step();
    ExpectRect(InParent(a), {20, 70, 100, 60}, "a");
    ExpectRect(InParent(b), {130, 70, 730, 60}, "b");
    ExpectRect(InParent(c), {870, 70, 100, 60}, "c");

    // Too little for the preferred sizes: each goes 0.32 of the way from its minimum to its preferred size.
    row.sizeDelta.x = 300;
    Step();
    // The minimum widths with padding and gaps need 220 units and the preferred ones 470, so (300
    // - 220) / (470 - 220) = 0.32. That makes a 50 + 0.32 * 50 = 66 and b 0.32 * 200 = 64; c has
    // equal limits and stays at 100.
    ExpectRect(InParent(a), {20, 70, 66, 60}, "a shrunk");
    ExpectRect(InParent(b), {96, 70, 64, 60}, "b shrunk");
    ExpectRect(InParent(c), {170, 70, 100, 60}, "c shrunk");
}

TEST_F(LayoutTest, VerticalGroupUnderAContentSizeFitterTakesTheHeightOfItsChildren) {
    RectTransform& column = Box("column", {500, 10});
    auto& group = column.Object().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 30, 40};
    group.spacing = 20;
    group.childForceExpandWidth = true;
    column.Object().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    std::vector<RectTransform*> rows;
    for (const float height : {100, 150, 200}) {
        RectTransform& row = RectOf(column.Object().CreateChild("row"));
        row.Object().AddComponent<LayoutElement>().preferredHeight = height;
        rows.push_back(&row);
    }
    ForceLayout();
    // The fitter replaces the initial height of 10: 30 + 40 of padding, 450 of rows and two gaps
    // of 20 make 560.
    EXPECT_NEAR(column.Size().y, 560, 0.01f);
    ExpectRect(InParent(*rows[0]), {0, 30, 500, 100}, "first");
    ExpectRect(InParent(*rows[1]), {0, 150, 500, 150}, "second");
    ExpectRect(InParent(*rows[2]), {0, 320, 500, 200}, "third");
}

TEST_F(LayoutTest, AChildWiderThanItsColumnKeepsItsMinimumWidth) {
    RectTransform& column = Box("column", {300, 400});
    auto& group = column.Object().AddComponent<VerticalLayoutGroup>();
    group.childControlWidth = true;
    RectTransform& row = RectOf(column.Object().CreateChild("row"));
    Ask(row, 450, 200, 0);  // a minimum above both its preferred width and the column's
    ForceLayout();
    // The minimum wins over both other limits, so the row sticks out of its column by 150 units
    // instead of shrinking to 300.
    EXPECT_NEAR(row.Size().x, 450, 0.01f);
}

TEST_F(LayoutTest, GridFillsRowsOfAsManyCellsAsTheWidthHolds) {
    RectTransform& grid = Box("grid", {1000, 10});
    auto& group = grid.Object().AddComponent<GridLayoutGroup>();
    group.cellSize = {200, 150};
    group.spacing = {20, 30};
    group.padding = {40, 0, 10, 0};
    grid.Object().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(&RectOf(grid.Object().CreateChild("cell")));
    ForceLayout();
    // The left padding leaves 960 units. Four cells need 4 * 200 + 3 * 20 = 860 and five would
    // need 1080, so there are four columns, and ten cells take three rows.
    EXPECT_EQ(group.CellCounts(10), glm::ivec2(4, 3));
    EXPECT_NEAR(grid.Size().y, 520, 0.01f);
    ExpectRect(InParent(*cells[0]), {40, 10, 200, 150}, "first");
    // Index 5 is the second cell of the second row: x = 40 + 220 and y = 10 + 180.
    ExpectRect(InParent(*cells[5]), {260, 190, 200, 150}, "sixth");
    ExpectRect(InParent(*cells[9]), {260, 370, 200, 150}, "last");

    group.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group.constraintCount = 2;
    ForceLayout();
    // Two columns make five rows. Each counts 150 + 30, less the one gap that would follow the
    // last row: 880.
    EXPECT_NEAR(grid.Size().y, 10 + 5 * 180 - 30, 0.01f);
}

TEST_F(LayoutTest, AspectRatioFitterKeepsTheShape) {
    RectTransform& frame = Box("frame", {1000, 500});
    const struct {
        AspectRatioFitter::Mode mode;
        float ratio;
        Vec2 size;
    } cases[] = {
        {AspectRatioFitter::Mode::FitInParent, 1, {500, 500}},
        {AspectRatioFitter::Mode::EnvelopeParent, 1, {1000, 1000}},
        {AspectRatioFitter::Mode::FitInParent, 4, {1000, 250}},
        {AspectRatioFitter::Mode::WidthControlsHeight, 1.5f, {300, 200}},
        {AspectRatioFitter::Mode::HeightControlsWidth, 2, {400, 200}},
    };
    for (const auto& c : cases) {
        // Only the side that controls the other is given a length: 200 high for
        // HeightControlsWidth, 300 wide otherwise. The two parent modes ignore it and start from
        // the frame of 1000 by 500.
        RectTransform& picture =
            Child(frame.Object(), "picture", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0},
                  c.mode == AspectRatioFitter::Mode::HeightControlsWidth ? Vec2(0, 200) : Vec2(300, 0));
        auto& fitter = picture.Object().AddComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = c.ratio;
        ForceLayout();
        EXPECT_NEAR(picture.Size().x, c.size.x, 0.01f) << int(c.mode);
        EXPECT_NEAR(picture.Size().y, c.size.y, 0.01f) << int(c.mode);
        // Each case gets the frame to itself. The reference `picture` is dead after this line.
        DestroyImmediate(picture.Object());
    }
}

}  // namespace
}  // namespace KIVO::UI
