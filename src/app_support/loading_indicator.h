#pragma once

#include "engine/scene/component.h"

namespace KIVO::UI {
class Image;
}

namespace KIVO::App {

/// A progress fill shown while a model loads.
class LoadingIndicator final : public Component {
public:
    /// Activates or deactivates the object; shown, it moves last among its siblings so that it draws over them.
    void Show(bool show);
    /// `progress` from 0 to 1.
    void UpdateProgress(float progress);
    void ResetProgress() { UpdateProgress(0); }
    /// The fill shown, 0 to 1; 0 without a fill image.
    float Progress() const;

    Ref<UI::Image> progressFill;  ///< set by the scene
};

}  // namespace KIVO::App
