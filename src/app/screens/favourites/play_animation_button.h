#pragma once

#include "engine/scene/component.h"

namespace KIVO::App {

class Bubble;

/// The play button of a selected bubble whose product has a building animation: a band of the bubble's colour slides
/// out under it and the play symbol springs up.
class PlayAnimationButton final : public Component {
public:
    // Scene values.
    Ref<SceneObject> button;                   ///< the tappable part, with the play symbol
    Ref<Transform> bubbleBackgroundExtension;  ///< the band that slides out under the button
    Ref<Transform> playGraphics;               ///< the play symbol
    Ref<Bubble> bubble;                        ///< the owning bubble

    void Show();
    void Hide();
    /// The button's tap: the bubble asks for its product's animation.
    void Play();
    bool IsVisible() const { return _isVisible; }

private:
    void Activate(bool active);

    bool _isVisible = false;
};

}  // namespace KIVO::App
