#pragma once

#include "engine/scene/component.h"

namespace KIVO::UI {
class RectTransform;
}

namespace KIVO::App {

/// Gives its rectangle other margins on a phone: each edge whose switch is on stands that far in from its anchors.
/// Margins are canvas units, applied at wake-up; on a tablet nothing changes.
class PhoneTransform final : public Component {
public:
    bool setPhoneLeft = false, setPhoneRight = false, setPhoneTop = false, setPhoneBottom = false;
    float left = 0, right = 0, top = 0, bottom = 0;

    /// Each moves one edge of `rect` to `value` in from its anchors and leaves the other edges where they are.
    static void SetLeft(UI::RectTransform& rect, float value);
    static void SetRight(UI::RectTransform& rect, float value);
    static void SetTop(UI::RectTransform& rect, float value);
    static void SetBottom(UI::RectTransform& rect, float value);

protected:
    void Awake() override;
};

}  // namespace KIVO::App
