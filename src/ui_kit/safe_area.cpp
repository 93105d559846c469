/*
 * Keeps registered elements anchored to the part of the screen that the host reports as safe.
 * Elements join the helper's list when enabled and leave it when disabled. The helper polls the
 * screen in each update: phones are watched for orientation and safe area, other platforms for
 * resolution. The landscape flag is kept per engine, not per helper.
 */
#include "ui_kit/safe_area.h"

#include <algorithm>

#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::Core {
namespace {

bool IsMobile(Platform platform) {
    return platform == Platform::Android || platform == Platform::IPhone;
}

}  // namespace

bool& CanvasSafeAreaHelper::isLandscape() {
    return EngineLocal<bool>();
}

void CanvasSafeAreaHelper::Awake() {
    if (!screenChangeVarsInitialized) {
        const ScreenInfo screen = CurrentHost().Screen();
        lastOrientation = screen.orientation;
        lastResolution = screen.Size();
        lastSafeArea = screen.safeArea.Size();
        screenChangeVarsInitialized = true;
    }
    // The list starts empty here, so only elements added after this are kept.
    safeAreaElements.clear();
}

void CanvasSafeAreaHelper::Update() {
    const ScreenInfo screen = CurrentHost().Screen();
    if (IsMobile(CurrentHost().RunningPlatform())) {
        if (screen.orientation != lastOrientation) OrientationChanged();
        // Checked apart from the orientation, because this is the branch that anchors the elements
        // again; the orientation handler only updates the stored values and the flag.
        if (screen.safeArea.Size() != lastSafeArea) SafeAreaChanged();
    } else if (screen.Size() != lastResolution) {
        ResolutionChanged();
    }
}

void CanvasSafeAreaHelper::OrientationChanged() {
    const ScreenInfo screen = CurrentHost().Screen();
    lastOrientation = screen.orientation;
    lastResolution = screen.Size();
    isLandscape() = screen.orientation == ScreenOrientation::LandscapeLeft ||
                    screen.orientation == ScreenOrientation::LandscapeRight;
}

void CanvasSafeAreaHelper::SafeAreaChanged() {
    const Vec2 size = CurrentHost().Screen().safeArea.Size();
    // The handler reads the screen itself and compares again, so calling it without a change does
    // nothing.
    if (size == lastSafeArea) return;
    lastSafeArea = size;
    ApplySafeArea();
}

void CanvasSafeAreaHelper::ResolutionChanged() {
    const Vec2 size = CurrentHost().Screen().Size();
    if (size == lastResolution) return;
    lastResolution = size;
    isLandscape() = size.x > size.y;
}

void CanvasSafeAreaHelper::ApplySafeArea() {
    const ScreenInfo screen = CurrentHost().Screen();
    const Vec2 canvas = screen.Size();
    // The anchors are shares of the screen, so an empty screen would mean dividing by zero; the
    // elements keep their old anchors.
    if (canvas.x <= 0 || canvas.y <= 0) return;
    const Vec2 position = screen.safeArea.Min(), size = screen.safeArea.Size();
    for (const Ref<SafeAreaElement>& element : safeAreaElements) {
        if (!element) continue;
        UI::RectTransform& rect = element->SafeAreaTransform();
        // On a 1000 by 2000 screen with a safe area from (0, 100) of size 1000 by 1800, the
        // anchors run from (0, 0.05) to (1, 0.95).
        rect.anchorMin = position / canvas;
        rect.anchorMax = (position + size) / canvas;
    }
}

void CanvasSafeAreaHelper::AddSafeAreaElement(SafeAreaElement& element) {
    // An element is listed once, however often it is added.
    if (std::ranges::find(safeAreaElements, &element, &Ref<SafeAreaElement>::Get) != safeAreaElements.end()) return;
    safeAreaElements.emplace_back(&element);
    // Anchors the newcomer at once, as Update acts only on a change.
    ApplySafeArea();
}

void CanvasSafeAreaHelper::RemoveSafeAreaElemenet(SafeAreaElement& element) {
    std::erase_if(safeAreaElements, [&](const Ref<SafeAreaElement>& e) { return e.Get() == &element; });
}

void SafeAreaElement::Awake() {
    safeAreaTransform = &UI::RectOf(Object());
}

void SafeAreaElement::OnEnable() {
    if (_canvasSafeAreaHelper) _canvasSafeAreaHelper->AddSafeAreaElement(*this);
}

void SafeAreaElement::OnDisable() {
    if (_canvasSafeAreaHelper) _canvasSafeAreaHelper->RemoveSafeAreaElemenet(*this);
}

}  // namespace KIVO::Core
