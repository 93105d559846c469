#pragma once

#include "engine/scene/component.h"

namespace KIVO::UI {
class RectTransform;
}

namespace KIVO::Core {

/// Places two parts of a panel: one above the other while the screen stands, side by side while it lies, so that a
/// list under a header keeps its room on a phone turned on its side. Both parts are children of this object.
class OrientationSplit final : public Component {
public:
    /// Set by the template.
    Ref<UI::RectTransform> _first, _second;
    float firstHeight = 500;  ///< canvas units: the first part's height while the screen stands
    float firstShare = 0.4f;  ///< of the width: the first part's while the screen lies
    float gap = 24;           ///< canvas units between the parts

protected:
    /// At once when shown, so that not even its first frame is laid out the other way.
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace KIVO::Core
