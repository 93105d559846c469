#pragma once

#include <vector>

#include "engine/host/host.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class RectTransform;
}

namespace KIVO::Core {

class SafeAreaElement;

/// On the UI manager's canvas: keeps the registered panels inside the screen's safe area as the device turns.
class CanvasSafeAreaHelper final : public Component {
public:
    /// Shared by all helpers; kept up to date on a turn or a resize. The kit itself never reads it.
    static bool& isLandscape();

    /// Registers once; every element is anchored again.
    void AddSafeAreaElement(SafeAreaElement& element);
    /// Nothing is anchored again.
    void RemoveSafeAreaElemenet(SafeAreaElement& element);
    /// Anchors every element to the safe area, as shares of the screen.
    void ApplySafeArea();
    void OrientationChanged();
    void SafeAreaChanged();
    void ResolutionChanged();

    const std::vector<Ref<SafeAreaElement>>& Elements() const { return safeAreaElements; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Ref<SafeAreaElement>> safeAreaElements;
    bool screenChangeVarsInitialized = false;
    ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
    Vec2 lastResolution{0};
    Vec2 lastSafeArea{0};
};

/// A panel that must stay inside the safe area. It registers with its helper while enabled; one enabled before it
/// has a helper registers the next time it is enabled.
class SafeAreaElement final : public Component {
public:
    void Init(CanvasSafeAreaHelper& canvasSafeAreaHelper) { _canvasSafeAreaHelper = &canvasSafeAreaHelper; }
    UI::RectTransform& SafeAreaTransform() const { return *safeAreaTransform; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<SafeAreaElement>(*this); }

private:
    Ref<UI::RectTransform> safeAreaTransform;
    Ref<CanvasSafeAreaHelper> _canvasSafeAreaHelper;
};

}  // namespace KIVO::Core
