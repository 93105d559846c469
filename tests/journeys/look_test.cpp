#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "journeys/catalog_app_journey.h"
#include "ui_kit/ui_kit_install.h"

// Every screen of the app on a phone and a tablet, each upright and on its side: a screenshot of each, and the
// controls that a child taps must lie whole on the screen and not on top of one another.

namespace KIVO::Testing {
namespace {

struct Shape {
    const char* name;
    int width, height;
    float dpi;
};
constexpr Shape SHAPES[] = {{"phone", 540, 1170, 210},
                            {"phone-landscape", 1170, 540, 210},
                            {"tablet", 768, 1024, 132},
                            {"tablet-landscape", 1024, 768, 132}};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class Look : public CatalogAppJourney, public testing::WithParamInterface<Shape> {
protected:
    Look() { host.SetScreen(GetParam().width, GetParam().height, GetParam().dpi); }

    void SetUp() override {
        // The grown-ups' gate is a window of the kit, as in the program.
        Core::InstallUiKit();
        adjustSettings = [](Core::ResourcesManager& resources) {
            resources.GetUiConfiguration().useLoginElement = false;
        };
    }

    /// Screenshot of the screen as it stands, then the check of its controls.
    void Shows(const std::string& screen) {
        Screenshot(fmt::format("look-{}-{}", GetParam().name, screen));
        ExpectControlsFit(screen);
    }

    /// The interactable controls that a tap on their middle reaches: each inside the screen, none overlapping
    /// another by more than a sliver (a control on a control is one that a finger cannot tell apart).
    void ExpectControlsFit(const std::string& screen) {
        UI::EventSystem::Current().LayoutAll();
        const Rect bounds = Rect::FromCorners(Vec2(-1), host.screen.Size() + Vec2(1));
        struct Shown {
            std::string name;
            Rect rect;
        };
        std::vector<Shown> shown;
        for (UI::Selectable* control : UI::AllSelectables()) {
            if (!control->IsInteractable()) continue;
            SceneObject& object = control->Object();
            const Rect rect = UI::RectOf(object).ScreenRect();
            SceneObject* hit =
                bounds.Contains(rect.Center()) ? UI::EventSystem::Current().Raycast(rect.Center()) : nullptr;
            if (!hit || !hit->GetTransform().IsChildOf(object.GetTransform())) continue;
            if (InsideScrolledList(object)) continue;
            EXPECT_TRUE(bounds.Contains(rect.Min()) && bounds.Contains(rect.Max()))
                << screen << ": " << object.Name() << " reaches past the screen's edge";
            shown.push_back({object.Name(), rect});
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const Rect overlap = shown[a].rect.Intersection(shown[b].rect);
                const bool apart = overlap.width <= 4 || overlap.height <= 4;
                EXPECT_TRUE(apart) << screen << ": " << shown[a].name << " and " << shown[b].name << " overlap";
            }
    }

    /// Rows of a list that scrolls may stand partly outside the screen; the list shows what is in view.
    static bool InsideScrolledList(SceneObject& object) {
        for (Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent())
            if (parent->Object().Name().find("List") != std::string::npos ||
                parent->Object().Name().find("Content") != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(Look, EveryScreenFitsAndShows) {
    desk->ToggleCatalogue();
    StartApp();
    Shows("welcome");
    StepUntilShown("OkButton");
    Step(20);
    Shows("warning");
    Tap("OkButton");
    StepUntilShown("ScanCatalogScreen");
    Step(30);
    Shows("scan");

    desk->ToggleCatalogue();
    StepUntilShown("ProductScreen", 300);
    ASSERT_TRUE(StepUntilReal([&] { return !ModelShown().empty(); }));
    StepFor(1.5f);
    Shows("product");
    Tap("LikeButton");
    desk->ToggleCatalogue();
    StepUntilShown("ScanCatalogScreen", 300);

    Tap("ThemesButton");
    StepUntilShown("ThemesScreen");
    ASSERT_TRUE(StepUntilReal([] { return FindObject("ThemeButton3") != nullptr; }));
    StepFor(1);
    Shows("themes");
    Tap("ThemeButton0");
    StepUntilShown("ProductScreen");
    ASSERT_TRUE(StepUntilReal([&] { return !ModelShown().empty(); }));
    StepFor(1.5f);
    Shows("product-free");
    Tap("BackButton");
    StepUntilShown("ThemesScreen");
    Tap("BackToScanButton");
    StepUntilShown("ScanCatalogScreen");

    Tap("FavouritesButton");
    StepUntilShown("FavouritesScreen");
    StepUntilShown("Bubble 0");
    StepFor(1.5f);
    Shows("favourites");
    Tap("BackButton");
    StepUntilShown("ScanCatalogScreen");

    Tap("CatalogChangeButton");
    StepUntilShown("CatalogChangeScreen");
    Step(10);
    Shows("catalog-change");
    // On a first start the device's country is the catalogue's, and this screen names it.
    EXPECT_NE(Find("HeaderOption").FindDescendant("Name")->GetComponent<UI::Label>()->Text(), "");
    Tap("BackButton");
    StepUntilShown("ScanCatalogScreen");

    Tap("ForGrownupsButton");
    StepUntilShown("AnswerField");
    Step(30);
    Shows("grownups");
}

INSTANTIATE_TEST_SUITE_P(Shapes, Look, testing::ValuesIn(SHAPES), [](const testing::TestParamInfo<Shape>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
}  // namespace KIVO::Testing
