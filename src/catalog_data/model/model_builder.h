#pragma once

#include "engine/scene/component.h"

namespace KIVO::Catalog {

/// On an animation template: applies the product's display fixes when an instance wakes.
class ModelBuilder final : public Component {
private:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<ModelBuilder>(); }
};

/// Lets templates name "ModelBuilder", "DefaultAnimation" (with its template values "animFallStartDelay",
/// "animRotateStartDelay", "animRotateDuration", "isRotationEnabled") and "SmallPartsVisibilityCheck" among their
/// components. For the running engine; call before the first archive is read.
void RegisterTemplateComponents();

}  // namespace KIVO::Catalog
