#pragma once

#include "engine/scene/component.h"

namespace KIVO::UI {
class RectTransform;
}

namespace KIVO::App {

/// Stretches its rectangle up and down between two markers of the screen's layout, such as the bottom of a header
/// and the top of a button bar, so that it takes the room between them on any screen. Once, at wake-up.
class VerticalExpander final : public Component {
public:
    Ref<UI::RectTransform> upperLimit, lowerLimit;

protected:
    void Awake() override;
};

}  // namespace KIVO::App
