/*
 * Builds a scene with a camera, a light, the catalogue's animation system and a screen of
 * controls. The buttons call the operations of a harness component, which sits on the same object
 * as the system and also holds the two dropdowns. That object stays inactive until the controls
 * are wired; then it is activated and the system is initialised, and the callback of that step has
 * the harness update its available animations.
 */
#include "boot/animations_scene.h"

#include "animation/animation_harness.h"
#include "animation/animation_loading_queue.h"
#include "animation/animation_system.h"
#include "animation/catalogue_stages.h"
#include "animation/viewer_gestures.h"
#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_animation_loader_post_processor.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/model/model_builder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::Boot {

using namespace Animation;

void BuildAnimationsScene() {
    Camera& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0xDDEEFF);
    camera.fieldOfView = 45;
    // From here to the target the view drops 12 units over 60, so the camera looks down by about
    // 11 degrees.
    camera.GetTransform().SetPosition({0, 20, -60});
    camera.GetTransform().LookAt({0, 8, 0});
    camera.Object().AddComponent<FreeLookCameraController>();
    SceneObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});

    SceneObject& systemObject = SceneObject::Create("AnimationSystem");
    // Activated only at the end, since the harness gets its dropdowns further down and would
    // otherwise be live while they are unset.
    systemObject.SetActive(false);
    auto& system = AddCatalogueAnimationSystem(systemObject);
    auto& harness = systemObject.AddComponent<AnimationSystemTest>();

    SceneObject& screen = ui::Screen("AnimationsScreen", Color::Clear());
    SceneObject& choices = ui::Panel(screen, "Choices").Object();
    // The anchors span the full width of the screen, so the width given is a difference from it:
    // -2 * PADDING leaves one PADDING free on either side.
    ui::Place(choices, {0, 1}, {1, 1}, {0.5f, 1}, {0, -UI::Theme::PADDING},
              {-2 * UI::Theme::PADDING, UI::Theme::BAR_HEIGHT});
    auto& row = choices.AddComponent<UI::HorizontalLayoutGroup>();
    row.padding = {UI::Theme::PADDING, UI::Theme::PADDING, 0, 0};
    row.childAlignment = {0.5f, 0.5f};
    row.childControlWidth = true;  // equal shares of the width
    row.childControlHeight = false;
    row.childForceExpandWidth = true;
    row.spacing = UI::Theme::SPACING;
    harness.dropDownAvailableAnimations = ui::Dropdown(choices, "AvailableAnimations", {});
    ui::TextButton(choices, "Load", "Load").OnClick(&harness, &AnimationSystemTest::Load);
    harness.dropDownLoadedAnimations = ui::Dropdown(choices, "LoadedAnimations", {});
    ui::TextButton(choices, "Unload", "Unload", UI::Theme::SECONDARY).OnClick(&harness, &AnimationSystemTest::Unload);

    SceneObject& bar = ui::BottomBar(screen);
    SceneObject& more = ui::Panel(screen, "MoreControls").Object();
    // Anchored to the lower edge and raised by BAR_HEIGHT + PADDING, which leaves a gap above a
    // bottom bar of BAR_HEIGHT.
    ui::Place(more, {0, 0}, {1, 0}, {0.5f, 0}, {0, UI::Theme::BAR_HEIGHT + UI::Theme::PADDING},
              {-2 * UI::Theme::PADDING, UI::Theme::BAR_HEIGHT});
    auto& moreRow = more.AddComponent<UI::HorizontalLayoutGroup>();
    moreRow.padding = row.padding;
    moreRow.childAlignment = {0.5f, 0.5f};
    moreRow.childControlWidth = moreRow.childControlHeight = false;
    moreRow.childForceExpandWidth = true;
    // Pointers to member functions let one loop make these buttons. `row` decides where a button
    // goes: Play, Pause and Resume into the bottom bar, the others into the row above it.
    const struct {
        SceneObject& row;
        const char* name;
        void (AnimationSystemTest::*operation)();
    } buttons[] = {{bar, "Play", &AnimationSystemTest::Play},     {bar, "Pause", &AnimationSystemTest::Pause},
                   {bar, "Resume", &AnimationSystemTest::Resume}, {more, "Stop", &AnimationSystemTest::Stop},
                   {more, "Show", &AnimationSystemTest::Show},    {more, "Hide", &AnimationSystemTest::Hide}};
    for (const auto& button : buttons) {
        ui::TextButton(button.row, button.name, button.name).OnClick(&harness, button.operation);
    }

    systemObject.SetActive(true);
    // The callback may run after this function has returned, so it holds a `Ref` and tests it
    // instead of capturing the local reference to the harness.
    Ref<AnimationSystemTest> target(harness);
    system.Init([target] {
        if (target) target->UpdateAvailableAnimations();
    });
}

}  // namespace KIVO::Boot
