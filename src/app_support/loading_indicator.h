#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Image;
}

namespace KIVO::App {

/// A progress fill: the welcome screen's bar and the model loading indicator.
class LoadingIndicator final : public Component {
public:
    /// Shown, it moves to the end of its siblings, so that it draws over them.
    void Show(bool show);
    /// 0 to 1.
    void UpdateProgress(float progress);
    void ResetProgress() { UpdateProgress(0); }

    Ref<UI::Image> progressFill;
};

/// A button with a picture for each of its two states, hidden while inactive when asked to.
class ButtonActive final : public Component {
public:
    void SetActiveState(bool active);
    void SetInteractable(bool interactable);

    bool isActive = true;
    bool onInactiveHide = false;
    std::shared_ptr<Sprite> sprActive, sprInactive;
};

}  // namespace KIVO::App
