#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/host/host_event.h"
#include "support/render/render_test.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::Testing {

/// Goes through the app as a person would: finds controls by name and taps, drags, pinches and types through the
/// host's real pointer and key events, so a control that is covered, disabled or off the screen fails the test
/// instead of being called behind the UI's back. Draws each frame, for screenshots.
class JourneyTest : public RenderTest {
protected:
    /// A phone's screen, half size: the canvas is still 1080 units wide.
    JourneyTest();

    /// Unloads the scene and builds the template registered at that resource path, as the program does with
    /// --scene; then one frame. Throws when there is no such template.
    SceneObject& StartScene(const std::string& path);

    /// The active object of that name; throws, failing the test, when there is none.
    SceneObject& Find(std::string_view name);
    /// The middle of the object's rectangle on the screen, in pixels.
    Vec2 PointOf(std::string_view name);
    /// Empty when a tap on the middle of the object reaches it; else why not: missing, off the screen, covered by
    /// another object, or disabled.
    std::string WhyNotTappable(std::string_view name);

    /// Taps the middle of the object, after checking that it can be tapped: the test fails where it cannot.
    void Tap(std::string_view name);
    /// Down, then up a frame later, wherever that lands.
    void TapAt(Vec2 point);
    /// Presses on the object and moves by `pixels` over `frames` frames, then lets go.
    void Drag(std::string_view name, Vec2 pixels, int frames = 10);
    void DragAt(Vec2 from, Vec2 pixels, int frames = 10);
    /// The first finger down, moved or up, each followed by a frame: for a drag that stops before it lets go.
    void TouchDown(Vec2 point);
    void TouchMove(Vec2 point);
    void TouchUp(Vec2 point);
    /// Two fingers about `centre`, moving apart (`factor` above 1) or together.
    void Pinch(Vec2 centre, float factor, int frames = 10);
    /// Text as the keyboard gives it, then one frame.
    void Type(std::string_view text);
    void Press(Key key);
    /// Steps until the condition holds, at most `frames` frames; false when it never did.
    [[nodiscard]] bool StepUntilFrames(const std::function<bool()>& condition, int frames = 600);

private:
    void Touch(int finger, TouchPhase phase, Vec2 point);
};

}  // namespace KIVO::Testing
