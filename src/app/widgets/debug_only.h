#pragma once

#include "engine/scene/component.h"

namespace KIVO::App {

/// Marks an object that helps while the screens are being made, such as a path marker: it goes as soon as it wakes.
class DebugOnly final : public Component {
public:
    enum class DEBUG_CLEANUP_MODE { HIDE = 0, DESTROY = 1 };

    DEBUG_CLEANUP_MODE mode = DEBUG_CLEANUP_MODE::HIDE;

protected:
    void Awake() override;
};

}  // namespace KIVO::App
