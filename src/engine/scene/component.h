#pragma once

#include <memory>
#include <string>

#include "base/lifetime.h"
#include "engine/routine.h"

namespace KIVO {

class CopyMap;
class SceneObject;
class Transform;

/// Behaviour or data on a scene object. The constructor must not use the object: that is what `Awake` is for.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _live; }

    /// Runs `routine` up to its first wait. It ends when the object is deactivated or this component is destroyed.
    /// On an inactive object nothing runs and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Lower values wake and update earlier.
    virtual int ExecutionOrder() const { return 0; }

protected:
    Component() = default;
    /// A copy is enabled as its source is, and is not on an object yet.
    Component(const Component& source) : Tracked(), _enabled(source._enabled) {}
    Component& operator=(const Component&) = delete;

    /// Once, when the object first is active in the hierarchy, enabled or not.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first `Update`.
    virtual void Start() {}
    /// Each frame. Do not call this base version: it takes the component off the per-frame list.
    virtual void Update() { _updates = false; }
    virtual void OnDisable() {}
    /// Only for a component that has woken.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    /// A message from the device to this object (`SendMessage`). Returns whether `method` is known here.
    virtual bool OnMessage(const std::string& /*method*/, const std::string& /*text*/) { return false; }

    /// What `Instantiate` puts on the copy of this object, usually `std::make_unique<Self>(*this)`. A component that
    /// returns null is left out.
    virtual std::unique_ptr<Component> Copy() const { return nullptr; }
    /// Called on the copy once its whole tree stands, to turn references into the source's tree into its own.
    virtual void Relink(const CopyMap& /*copies*/) {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _live = false;
    bool _started = false;
    bool _retired = false;
    bool _updates = true;
    bool _listed = false;  ///< on the scene's start or update list
};

/// Runs `OnDisable` and `OnDestroy` and removes the component, at the end of the frame.
void Destroy(Component& component);

}  // namespace KIVO
