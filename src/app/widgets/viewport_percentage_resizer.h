#pragma once

#include "engine/scene/component.h"

namespace KIVO::App {

/// Sizes its rectangle, a page of a scroll view, as a fraction of the scroll view, so that a page and a part of the
/// next one show. Once, at wake-up; it finds the scroll view and the canvas among its parents.
class ViewportPercentageResizer final : public Component {
public:
    /// Fractions; -1 keeps the rectangle's own size along that axis.
    float xRatio = -1, yRatio = -1;

protected:
    void Awake() override;
};

}  // namespace KIVO::App
