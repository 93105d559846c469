/*
 * Passes a component's requests on to its object, the current scene and the routine scheduler.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace KIVO {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

const std::string& Component::Name() const {
    return _object->Name();
}

void Component::SetEnabled(bool enabled) {
    // Refreshes only on a real change, and not before the component has woken.
    if (std::exchange(_enabled, enabled) != enabled && _awake) Scene::Current().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->ActiveInHierarchy()) {
        Log::Error("A routine cannot start on the inactive object " + Name());
        return {};
    }
    // The component is the owner, which StopAllRoutines goes by; the object is passed as well.
    return RoutineScheduler::Current().Start(std::move(routine), this, _object);
}

void Component::StopAllRoutines() {
    RoutineScheduler::Current().StopOwnedBy(this);
}

void Destroy(Component& component) {
    Scene::Current().DestroyLater(component);
}

}  // namespace KIVO
