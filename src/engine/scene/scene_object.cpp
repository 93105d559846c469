/*
 * Gives the app its functions for the object tree, passing creation, copying and destruction on to
 * the current Scene. Switching an object or attaching a component changes the object's own data
 * first and then has the Scene refresh the components concerned. Look-ups walk the transforms
 * depth first, a parent before its children, and the name search from the roots passes over
 * branches that are switched off.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/scene/scene.h"

namespace KIVO {
namespace {

void CollectSubtree(const Transform& node, bool includeInactive, std::vector<SceneObject*>& objects) {
    objects.push_back(&node.Object());
    for (const Transform* child : node.Children()) {
        // The switch is tested for children only, so the starting node is included even when
        // inactive.
        if (includeInactive || child->Object().ActiveSelf()) CollectSubtree(*child, includeInactive, objects);
    }
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Scene::Current().Create(std::move(name), parent);
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const Transform* child : _transform.Children()) {
        if (child->Object().Name() == name) return &child->Object();
        // Goes down before moving on: a match deep below the first child wins over the second
        // child itself.
        if (SceneObject* found = child->Object().FindDescendant(name)) return found;
    }
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf || !IsAlive()) return;
    _activeSelf = active;
    Scene::Current().RefreshActivity(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    // Must be set before Refresh, which reads the object's activity through it. The reference
    // stays valid if Awake attaches more components, because the list holds pointers.
    attached._object = this;
    Scene::Current().Refresh(attached);
    return attached;
}

std::vector<SceneObject*> SceneObject::Subtree(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    CollectSubtree(_transform, includeInactive, objects);
    return objects;
}

void Destroy(SceneObject& object) {
    Scene::Current().DestroyLater(object);
}

void DestroyImmediate(SceneObject& object) {
    Scene::Current().DestroyNow(object);
}

SceneObject& Instantiate(const SceneObject& source, Transform* parent) {
    return Scene::Current().Copy(source, parent);
}

BuildScope::BuildScope() {
    Scene::Current().BeginBuild();
}

BuildScope::~BuildScope() {
    Scene::Current().EndBuild();
}

std::vector<SceneObject*> RootObjects() {
    std::vector<SceneObject*> roots;
    for (const Transform* root : Scene::Current().Roots()) roots.push_back(&root->Object());
    return roots;
}

SceneObject* FindObject(std::string_view name) {
    for (const SceneObject* root : RootObjects()) {
        // Subtree does not test the object it starts from, so an inactive root is ruled out here.
        if (!root->ActiveSelf()) continue;
        for (SceneObject* object : root->Subtree(false)) {
            if (object->Name() == name) return object;
        }
    }
    return nullptr;
}

void SendMessage(std::string_view objectName, const std::string& method, const std::string& text) {
    SceneObject* receiver = FindObject(objectName);
    // The text may be a secret, so it stays out of the log.
    if (!receiver || !Scene::Current().Deliver(*receiver, method, text)) {
        Log::Error(fmt::format("The message {} to {} has no receiver", method, objectName));
    }
}

void UnloadScene() {
    Scene::Current().DestroyRoots(false);
}

}  // namespace KIVO
