#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace KIVO {
class Transform;
}

namespace KIVO::Catalog {

/// Switches off the parts of its hierarchy (itself included) that are scaled down to a sliver, x scale 0.11 or less,
/// and on again when they grow back; every 5th frame while its object is active. The parts are those of its wake-up.
class SmallPartsVisibilityCheck final : public Component {
public:
    static constexpr int checkInterval = 5;
    static constexpr float scaleToHide = 0.11f;

private:
    void Awake() override;
    void Update() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<SmallPartsVisibilityCheck>(); }

    std::vector<Ref<Transform>> allTransforms;
    int checkStep = 0;
};

}  // namespace KIVO::Catalog
