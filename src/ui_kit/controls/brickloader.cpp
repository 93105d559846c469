/*
 * Runs the loading brick and builds the pool that hands it out. A caller takes a brick from the
 * pool, places it with one of the Show overloads, and Update rocks its picture until Hide switches
 * the object off. Since the same brick is shown again later, each Show sets colour and fitter
 * afresh.
 */
#include "ui_kit/controls/brickloader.h"

#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "core/utilities/component_exceptions.h"
#include "engine/frame.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::Core {

void Brickloader::Awake() {
    Object().KeepAcrossScenes();
    _rectTransform = &UI::RectOf(Object());
    _aspectRatioFitter = Object().GetComponent<UI::AspectRatioFitter>();
}

void Brickloader::Update() {
    // A brick that rocks gently, so that the wait is seen to go on.
    const float angle = 12 * std::sin(float(Time().unscaledTime) * 5);
    // The angle is set outright from the unscaled clock, not added up, so it cannot drift: it
    // swings 12 degrees each way about every 1.26 seconds (2π / 5).
    _image->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), Vec3(0, 0, 1)));
}

void Brickloader::Show(Transform& parent) {
    Object().SetActive(true);
    if (_aspectRatioFitter) _aspectRatioFitter->SetEnabled(true);
    GetTransform().SetParent(&parent, false);
    GetTransform().SetAsLastSibling();
    _image->color = _defaultColor;
}

void Brickloader::Show(Transform& parent, Color overrideColor) {
    Show(parent);
    // Has to follow the plain overload, which puts the default colour back.
    _image->color = overrideColor;
}

void Brickloader::Show() {
    Object().SetActive(true);
    GetTransform().SetParent(nullptr, false);
    // The overload with a parent turns the fitter on again.
    if (_aspectRatioFitter) _aspectRatioFitter->SetEnabled(false);
    UI::RectTransform& picture = UI::RectOf(_image->Object());
    // Without a preferred size the rectangle keeps the one it had.
    if (const auto size = _image->PreferredSize(-1)) picture.sizeDelta = *size;
    picture.GetTransform().SetLocalScale(Vec3(0.5f));
    _image->color = _defaultColor;
}

void Brickloader::Hide() {
    Object().SetActive(false);
}

Utilities::ObjectPool<Brickloader>& BrickloaderManager::BrickLoaderPool() {
    if (!_brickLoaderPool) {
        const std::string& path = KivoRoot::Instance()->resourcesManager->KivoSettings().uiPrefabs.brickLoader;
        auto made = Resources().Load<Template>(path);
        // Thrown before the pool is stored, so the next call tries to load again.
        if (!made) throw PrefabNotFoundException("There is no template at \"" + path + "\"");
        _brickLoaderPool = std::make_unique<Utilities::ObjectPool<Brickloader>>(
            std::move(made), &KivoRoot::Instance()->GetTransform(), 1);
    }
    return *_brickLoaderPool;
}

}  // namespace KIVO::Core
