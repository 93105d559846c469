#pragma once

#include <memory>

#include "core/utilities/object_pool.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class AspectRatioFitter;
class Image;
class RectTransform;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// The kit's loading indicator: a brick that a window shows over itself while a service call runs. Hiding it gives
/// it back to the pool.
class Brickloader final : public Component {
public:
    /// Inside `parent`, drawn over its other children, in the default colour.
    void Show(Transform& parent);
    void Show(Transform& parent, Color overrideColor);
    /// On its own at the scene root, at half its picture's size.
    void Show();
    void Hide();

    /// Set by the template.
    Ref<UI::Image> _image;
    Color _defaultColor = Color::White();

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<UI::RectTransform> _rectTransform;
    Ref<UI::AspectRatioFitter> _aspectRatioFitter;
};

/// On the root object: the pool of loading indicators, made from the packaged template on first use.
class BrickloaderManager final : public Component {
public:
    /// Throws `PrefabNotFoundException` naming the path when the template does not load.
    Utilities::ObjectPool<Brickloader>& BrickLoaderPool();

private:
    std::unique_ptr<Utilities::ObjectPool<Brickloader>> _brickLoaderPool;
};

}  // namespace KIVO::Core
