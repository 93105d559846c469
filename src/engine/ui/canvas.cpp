/*
 * Draws trees of UI objects and fits them to the screen. A canvas that counts as a root draws
 * through its own `Draw`, which gathers the alpha of the groups above it and hands over to
 * `DrawTree`; that stops at further roots, so they are not drawn twice. Layout takes another way:
 * whichever canvas asks, it starts from the outermost one, after placing that. While enabled, a
 * canvas is registered with `Overlays`, where `TopFirst` finds it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace KIVO::UI {
namespace {

void DrawTree(SceneObject& object, DrawList& list, float alpha, bool isRoot) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); !isRoot && canvas && canvas->IsRoot()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Below a group at 0.5, one at 0.8 gives 0.4, or 0.8 when it ignores its parents.
        alpha = (group->ignoreParentGroups ? 1 : alpha) * group->alpha;
    }
    const auto* mask = object.GetComponent<Mask>();
    if (mask && !mask->Enabled()) mask = nullptr;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->Enabled() && !(mask && !mask->showMaskGraphic)) graphic->DrawInto(list, alpha);
    }
    // Comes after the object's own graphics, so the mask clips only its children, and is popped
    // before the siblings draw.
    if (mask) mask->Push(list);
    for (Transform* child : object.GetTransform().Children()) DrawTree(child->Object(), list, alpha, false);
    if (mask) list.PopClip();
}

}  // namespace

float Canvas::ScaleFactor() const {
    const Vec2 screen = Engine::Current().GetHost().Screen().Size();
    // Without a size there is nothing to divide by or to take the logarithm of.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (matchShorterSide) return std::min(screen.x, screen.y) / referenceSize.x;
    // Through logarithms, so that twice the width and half the height cancel out: halfway between
    // 2 and 0.5 is 1, where a plain mean gives 1.25.
    const float byWidth = std::log2(screen.x / referenceSize.x), byHeight = std::log2(screen.y / referenceSize.y);
    return std::exp2(std::lerp(byWidth, byHeight, matchHeight));
}

Vec2 Canvas::UnitSize() const {
    return Engine::Current().GetHost().Screen().Size() / ScaleFactor();
}

bool Canvas::IsRoot() const {
    const SceneObject* parent = Object().Parent();
    return overrideSorting || !parent || !parent->GetComponentInParent<Canvas>();
}

bool Canvas::IsTopLevel() const {
    const SceneObject* parent = Object().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // Goes on past canvases with `overrideSorting`, up to the outermost.
    for (SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>()) root = canvas;
    }
    return *root;
}

void Canvas::PlaceOnScreen() {
    if (!IsTopLevel()) return;  // placed by its rectangle
    const float scale = ScaleFactor();
    const Vec2 screen = Engine::Current().GetHost().Screen().Size();
    Transform& transform = GetTransform();
    // This runs at every layout, so the transform is written only when it differs.
    if (Vec2(transform.LocalPosition()) != screen / 2.0f) transform.SetLocalPosition({screen / 2.0f, 0});
    if (transform.LocalScale() != Vec3(scale, scale, 1)) transform.SetLocalScale({scale, scale, 1});
    RectTransform& rect = RectOf(Object());
    rect.anchorMin = Vec2(0), rect.anchorMax = Vec2(1), rect.pivot = Vec2(0.5f);
    rect.sizeDelta = Vec2(0);
}

void Canvas::RebuildLayout() {
    Canvas& root = RootCanvas();
    root.PlaceOnScreen();
    // Qualified, as the plain name would find this method.
    UI::RebuildLayout(RectOf(root.Object()));
}

void Canvas::Draw(DrawList& list) {
    if (!IsActiveAndEnabled() || !IsRoot()) return;
    float alpha = 1;
    // The canvas's own group is left to `DrawTree`. Masks above are not applied, so a nested
    // canvas that sorts on its own escapes their clipping.
    for (SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            alpha *= group->alpha;
            if (group->ignoreParentGroups) break;
        }
    }
    DrawTree(Object(), list, alpha, true);
}

const Camera* Canvas::DrawnWith() const {
    return camera.Get();
}

std::vector<Canvas*> Canvas::TopFirst() {
    std::vector<Canvas*> canvases;
    for (Overlay* overlay : Overlays::Current().Sorted()) {
        if (auto* canvas = dynamic_cast<Canvas*>(overlay); canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot()) {
            canvases.push_back(canvas);
        }
    }
    std::ranges::reverse(canvases);
    return canvases;
}

void Canvas::OnEnable() {
    RectOf(Object());
    PlaceOnScreen();
    EventSystem::Current();  // lays out, draws and takes the pointer from now on
    // Whether it draws on its own may change while it is enabled: `Draw` asks each time.
    Overlays::Current().Add(this, *this);
}

void Canvas::OnDisable() {
    Overlays::Current().Remove(*this);
}

}  // namespace KIVO::UI
