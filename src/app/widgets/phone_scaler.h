#pragma once

#include "engine/scene/component.h"

namespace KIVO::App {

/// Enlarges its object on a phone, where the screen is small and fingers are not; on a tablet it leaves it be.
class PhoneScaler final : public Component {
public:
    /// On all three axes, at wake-up.
    float scale = 1.2f;

protected:
    void Awake() override;
};

}  // namespace KIVO::App
