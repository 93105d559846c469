/*
 * Finds who answers a UI event and calls them: HandlerFor climbs the parents to the nearest
 * enabled handler, while Execute stays on the one object it is given.
 */
#pragma once

#include "base/log.h"
#include "engine/scene/scene_object.h"

namespace KIVO::UI {

template <class Handler>
SceneObject* EventSystem::HandlerFor(SceneObject* object) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return object;
        }
    }
    return nullptr;
}

template <class Handler, class Call>
void Execute(SceneObject* object, const Call& call) {
    if (!object) return;
    const Ref<SceneObject> target = object;
    // The matches are collected before the first call, since a handler may add, remove or disable
    // components; hence the second check of each one.
    std::vector<Ref<Component>> components;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get())) components.emplace_back(component.get());
    }
    for (const Ref<Component>& component : components) {
        if (!component || !component->IsActiveAndEnabled()) continue;
        Guarded([&] { call(*dynamic_cast<Handler*>(component.Get())); });
    }
}

}  // namespace KIVO::UI
