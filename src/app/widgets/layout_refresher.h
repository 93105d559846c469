#pragma once

#include "engine/scene/component.h"

namespace KIVO::App {

/// Rebuilds the layout of its own rectangle at the end of the frame in which it is enabled, once everything that
/// the frame changed below it stands.
class LayoutRefresher final : public Component {
protected:
    void OnEnable() override;

private:
    Routine RefreshAtEndOfFrame();
};

}  // namespace KIVO::App
