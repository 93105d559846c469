#pragma once

#include <memory>
#include <string>

#include "app/state_manager.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}

namespace KIVO::App {

/// A fixed button for one theme, placed on a screen: a tap opens the product screen with that theme's products.
class ButtonTheme final : public Component {
public:
    /// The click handler stays the one bound at wake-up.
    void SetButtonInfo(std::string id, std::shared_ptr<Sprite> themeImage);
    void OnSelect();

    Ref<StateManager> stateManager;
    std::string themeId;

protected:
    void Awake() override;
};

}  // namespace KIVO::App
