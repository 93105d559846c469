#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Core::Utilities {

/// Inactive copies of a template component's object, made up front. A copy is free while its own object is
/// switched off; users take one with `GetFirstAvailable`, switch it on, and give it back by switching it off. The
/// pool grows without limit and never destroys a copy; copies live as long as their objects.
template <class T>
class ObjectPool {
public:
    ObjectPool(Ref<T> prefab, int initialSize) : ObjectPool(std::move(prefab), nullptr, initialSize) {}
    /// `parentTransform` may be null: the copies are then roots of the scene.
    ObjectPool(Ref<T> prefab, Transform* parentTransform, int initialSize)
        : _initialSize(initialSize), _parentTransform(parentTransform) {
        if (prefab) {
            _makeCopy = [prefab](Transform* parent) -> SceneObject& { return Instantiate(prefab->Object(), parent); };
        }
        InstantiateObjects();
    }
    /// From a packaged template, whose root carries the `T`; a null template makes nothing.
    ObjectPool(std::shared_ptr<const Template> prefab, Transform* parentTransform, int initialSize)
        : _initialSize(initialSize), _parentTransform(parentTransform) {
        if (prefab) {
            _makeCopy = [prefab](Transform* parent) -> SceneObject& { return prefab->Instantiate(parent, false); };
        }
        InstantiateObjects();
    }

    /// The first free copy in the order made, else a new one. Null only for a pool without a template.
    T* GetFirstAvailable() {
        for (const Ref<T>& copy : _objectsList) {
            if (copy && !copy->Object().ActiveSelf()) return copy.Get();
        }
        return InstantiateObject();
    }

    const std::vector<Ref<T>>& Objects() const { return _objectsList; }

private:
    void InstantiateObjects() {
        for (int i = 0; i < _initialSize; ++i) {
            if (!InstantiateObject()) return;
        }
    }

    T* InstantiateObject() {
        if (!_makeCopy) {
            Log::Error("Prefab is null");
            return nullptr;
        }
        SceneObject& copy = _makeCopy(_parentTransform);
        copy.SetActive(false);
        T* component = copy.GetComponent<T>();
        _objectsList.emplace_back(component);
        return component;
    }

    std::function<SceneObject&(Transform*)> _makeCopy;  ///< null without a template
    std::vector<Ref<T>> _objectsList;
    int _initialSize;
    Transform* _parentTransform;
};

}  // namespace KIVO::Core::Utilities
