#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"

namespace KIVO {

/// Owns the objects and drives their components. Only the engine's own code uses it; the app uses the functions of
/// scene_object.h.
class Scene {
public:
    static Scene& Current();

    SceneObject& Create(std::string name, Transform* parent);
    SceneObject& Copy(const SceneObject& source, Transform* parent);
    std::vector<Transform*>& Roots() { return _roots; }

    /// Brings the activity of a tree, and its components, in line with its switches and its parent.
    void RefreshActivity(SceneObject& object);
    /// Wakes, enables or disables the component as its state calls for.
    void Refresh(Component& component);

    void BeginBuild() { ++_buildDepth; }
    void EndBuild();

    void DestroyLater(SceneObject& object) { _doomedObjects.emplace_back(object); }
    void DestroyLater(Component& component) { _doomedComponents.emplace_back(component); }
    void DestroyNow(SceneObject& object);
    void DestroyRoots(bool alsoKept);

    void StartComponents();
    void UpdateComponents();
    void FlushDestruction();

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    bool Deliver(SceneObject& object, const std::string& method, const std::string& text);

private:
    using ComponentList = std::vector<Ref<Component>>;

    SceneObject& CopyTree(const SceneObject& source, Transform* parent, CopyMap& copies, ComponentList& copied);
    void SpreadActivity(SceneObject& object, ComponentList& affected);
    void RefreshInOrder(ComponentList components);
    void Retire(Component& component);
    void DestroyNow(Component& component);
    void Notify(const std::function<void(Component&)>& notice);

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    int _lastInstanceId = 0;

    int _buildDepth = 0;
    ComponentList _heldBack;
    ComponentList _toStart;
    ComponentList _toUpdate;  ///< by execution order

    std::vector<Ref<SceneObject>> _doomedObjects;
    ComponentList _doomedComponents;
    /// Destroyed, but code further up the stack may still be running inside them.
    std::vector<std::unique_ptr<SceneObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
};

}  // namespace KIVO
