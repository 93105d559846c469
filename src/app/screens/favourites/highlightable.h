#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::App {

using HighlightEvent = Event<bool>;

/// Switches between a look for "highlighted" and one for "not", and tells listeners; the remove area lights up this
/// way while the remove dialog is open. Starts off.
class Highlightable final : public Component {
public:
    Ref<SceneObject> highlightedObject;  ///< shown exactly while highlighted; may be absent
    Ref<SceneObject> normalObject;       ///< shown exactly while not; may be absent

    HighlightEvent highlightEvent;

    void Activate(bool active);
    bool Active() const { return _active; }

protected:
    void Awake() override { Activate(false); }

private:
    bool _active = false;
};

}  // namespace KIVO::App
