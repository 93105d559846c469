#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace KIVO {

/// A named node of the scene that carries components. The scene owns it; hold it by `Ref`.
class SceneObject final : public Tracked {
public:
    /// A new, active object with no offset from `parent`, or a root.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    SceneObject& CreateChild(std::string name) { return Create(std::move(name), &_transform); }

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Positive, and unique within the engine.
    int InstanceId() const { return _instanceId; }
    /// 0 to 31; cameras choose what they draw by it.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const { return _transform.Parent() ? &_transform.Parent()->Object() : nullptr; }
    /// The first descendant of that name in tree order, active or not.
    SceneObject* FindDescendant(std::string_view name) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Wakes, enables or disables the components below before it returns.
    void SetActive(bool active);

    /// On an active object the component wakes before this returns, unless a `BuildScope` is open.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);

    /// In the order added. The look-ups below also take an interface for `T`.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    /// Throws `NullReferenceException` when there is none.
    template <class T>
    T& RequireComponent() const {
        if (T* found = GetComponent<T>()) return *found;
        throw NullReferenceException();
    }

    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// On this object or its nearest ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->Parent()) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// On this object and its descendants, in tree order. A descendant that is switched off is left out with all
    /// below it, unless `includeInactive`; whether this object itself is active does not matter.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const SceneObject* object : Subtree(includeInactive)) {
            for (const auto& component : object->_components) {
                if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
            }
        }
        return all;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        for (const SceneObject* object : Subtree(includeInactive)) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// This object and its descendants in tree order, by the rule of `GetComponentsInChildren`.
    std::vector<SceneObject*> Subtree(bool includeInactive = true) const;

    /// Spares this object's root when the scene is unloaded.
    void KeepAcrossScenes() { _keptAcrossScenes = true; }

private:
    friend class Scene;
    SceneObject(std::string name, int instanceId) : _name(std::move(name)), _instanceId(instanceId) {}

    std::string _name;
    int _instanceId;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keptAcrossScenes = false;
    mutable Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

/// Destroys the object and all below it at the end of the frame: `OnDisable` for all, then `OnDestroy`.
void Destroy(SceneObject& object);

/// Does nothing for a null handle.
template <class T>
void Destroy(const Ref<T>& target) {
    if (target) Destroy(*target);
}

/// Destroys now: handles turn null before this returns. The memory stays until the end of the frame.
void DestroyImmediate(SceneObject& object);

/// Copies a tree, with the components that say how they are copied. The copy keeps the source's local placement and
/// active switch, and its name ends in " (copy)".
SceneObject& Instantiate(const SceneObject& source, Transform* parent = nullptr);

/// Leads from the objects, transforms and components of a copied tree to their copies.
class CopyMap {
public:
    /// Leaves a reference to something outside the tree as it is.
    template <class T>
    void Relink(Ref<T>& ref) const {
        const auto found = _copies.find(ref.Get());
        if (found != _copies.end()) ref = static_cast<T*>(found->second);
    }

private:
    friend class Scene;
    std::unordered_map<const Tracked*, Tracked*> _copies;
};

/// Holds back the waking of new components, so that a tree can be built and wired whole. When the scope ends they
/// wake by execution order and then in tree order. A scope inside another leaves that to the outer one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

/// The scene's top-level objects, in order.
std::vector<SceneObject*> RootObjects();

/// The first active object of that name.
SceneObject* FindObject(std::string_view name);

template <class T>
std::vector<T*> FindComponents(bool includeInactive = false) {
    std::vector<T*> all;
    for (const SceneObject* root : RootObjects()) {
        if (!includeInactive && !root->ActiveSelf()) continue;
        for (T* found : root->GetComponentsInChildren<T>(includeInactive)) all.push_back(found);
    }
    return all;
}

template <class T>
T* FindComponent(bool includeInactive = false) {
    const std::vector<T*> all = FindComponents<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

/// Gives a message to the components of the active object of that name; logs an error when none takes it.
void SendMessage(std::string_view objectName, const std::string& method, const std::string& text);

/// Destroys, now, every root but those kept across scenes.
void UnloadScene();

}  // namespace KIVO
