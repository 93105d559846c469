/*
 * Turns named objects and screen points into touch, text and key events on the test host, and
 * steps the engine so that they are handled. Taps and drags by name go through WhyNotTappable
 * first and then share the point-based methods. A gesture spends frames between its phases, so the
 * app sees it unfold over time.
 */
#include "support/journey/journey_test.h"

#include <fmt/format.h>

#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace KIVO::Testing {

JourneyTest::JourneyTest() {
    host.SetScreen(540, 1170, 210);
}

SceneObject& JourneyTest::StartScene(const std::string& path) {
    const auto scene = Resources().Load<Template>(path);
    // A wrong path throws before the old scene is unloaded, so that scene stays as it was.
    if (!scene) throw std::runtime_error("No scene is registered at " + path);
    UnloadScene();
    SceneObject& root = scene->Instantiate();
    Step();
    return root;
}

SceneObject& JourneyTest::Find(std::string_view name) {
    SceneObject* found = FindObject(name);
    if (!found) throw std::runtime_error(fmt::format("No active object is named \"{}\"", name));
    return *found;
}

Vec2 JourneyTest::PointOf(std::string_view name) {
    return UI::RectOf(Find(name)).ScreenRect().Center();
}

std::string JourneyTest::WhyNotTappable(std::string_view name) {
    SceneObject* target = FindObject(name);
    if (!target) return fmt::format("\"{}\" is not there", name);
    // Layout has to be current before the rectangle is read, or the point could belong to an
    // earlier arrangement.
    UI::EventSystem::Current().LayoutAll();
    const Vec2 point = UI::RectOf(*target).ScreenRect().Center();
    if (!Rect::FromCorners(Vec2(0), host.screen.Size()).Contains(point)) {
        return fmt::format("\"{}\" is off the screen", name);
    }
    SceneObject* hit = UI::EventSystem::Current().Raycast(point);
    // A hit on something below the target counts too, as when a button's label takes the ray.
    if (!hit || !hit->GetTransform().IsChildOf(target->GetTransform())) {
        return fmt::format("\"{}\" is covered by \"{}\"", name, hit ? hit->Name() : "nothing that takes taps");
    }
    if (const auto* control = target->GetComponent<UI::Selectable>(); control && !control->IsInteractable()) {
        return fmt::format("\"{}\" is disabled", name);
    }
    return "";
}

void JourneyTest::Tap(std::string_view name) {
    if (const std::string problem = WhyNotTappable(name); !problem.empty()) {
        ADD_FAILURE() << "Cannot tap: " << problem;
        return;
    }
    TapAt(PointOf(name));
}

// Only posts the event; the caller steps, which lets Pinch move both fingers within one frame.
void JourneyTest::Touch(int finger, TouchPhase phase, Vec2 point) {
    host.Post(TouchEvent{finger, phase, point});
}

void JourneyTest::TapAt(Vec2 point) {
    TouchDown(point);
    TouchUp(point);
}

void JourneyTest::TouchDown(Vec2 point) {
    Touch(0, TouchPhase::Began, point);
    Step();
}

void JourneyTest::TouchMove(Vec2 point) {
    Touch(0, TouchPhase::Moved, point);
    Step();
}

void JourneyTest::TouchUp(Vec2 point) {
    Touch(0, TouchPhase::Ended, point);
    Step();
}

void JourneyTest::Drag(std::string_view name, Vec2 pixels, int frames) {
    if (const std::string problem = WhyNotTappable(name); !problem.empty()) {
        ADD_FAILURE() << "Cannot drag: " << problem;
        return;
    }
    DragAt(PointOf(name), pixels, frames);
}

void JourneyTest::DragAt(Vec2 from, Vec2 pixels, int frames) {
    TouchDown(from);
    // Starts at 1 so that the last move lands on the end point: 100 pixels in 10 frames gives 10,
    // 20 and so on to 100. With 0 frames the loop and its division are skipped.
    for (int i = 1; i <= frames; ++i) TouchMove(from + pixels * (float(i) / float(frames)));
    TouchUp(from + pixels);
}

void JourneyTest::Pinch(Vec2 centre, float factor, int frames) {
    // Each finger starts 120 pixels from the centre. With factor 2 and 10 frames, step 5 has them
    // at 180 and step 10 at 240.
    const Vec2 half{120, 0};
    Touch(0, TouchPhase::Began, centre - half);
    Touch(1, TouchPhase::Began, centre + half);
    Step();
    for (int i = 1; i <= frames; ++i) {
        const Vec2 spread = half * std::lerp(1.0f, factor, float(i) / float(frames));
        Touch(0, TouchPhase::Moved, centre - spread);
        Touch(1, TouchPhase::Moved, centre + spread);
        Step();
    }
    Touch(0, TouchPhase::Ended, centre - half * factor);
    Touch(1, TouchPhase::Ended, centre + half * factor);
    Step();
}

void JourneyTest::Type(std::string_view text) {
    host.Post(TextEvent{std::string(text)});
    Step();
}

void JourneyTest::Press(Key key) {
    host.PressKey(key);
    Step();
}

bool JourneyTest::StepUntilFrames(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Step();
    }
    // Looks once more after the last step, so a condition met by that frame still counts; with 0
    // frames this is the only check.
    return condition();
}

}  // namespace KIVO::Testing
