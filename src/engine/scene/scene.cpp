/*
 * Builds, copies, activates and destroys the object tree, and calls the components' callbacks as
 * their state changes. Changes of activity lead to Refresh, which wakes a component once, calls
 * OnEnable or OnDisable when its live state flips, and queues it for StartComponents; that in turn
 * lists it for UpdateComponents. Destruction first ends the life of objects, which turns handles
 * null, and parks their memory until FlushDestruction frees it. Callbacks may change the tree at
 * any point, so lists of components are held as Ref and tested again before use.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <ranges>

#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/scene/routine_scheduler.h"

namespace KIVO {
namespace {

int OrderOf(const Ref<Component>& component) {
    return component ? component->ExecutionOrder() : 0;
}

std::vector<Ref<Component>> ComponentsOf(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> components;
    for (const SceneObject* object : objects) {
        for (const auto& component : object->Components()) components.emplace_back(*component);
    }
    return components;
}

/// Sibling indices from the root down: these sort in tree order.
std::vector<int> TreePath(const Transform& transform) {
    std::vector<int> path;
    for (const Transform* node = &transform; node; node = node->Parent()) path.push_back(node->SiblingIndex());
    // The first child of the third child of the second root collects 0, 2, 1, which becomes 1, 2,
    // 0 and sorts before 1, 3.
    std::ranges::reverse(path);
    return path;
}

}  // namespace

Scene& Scene::Current() {
    return EngineLocal<Scene>();
}

SceneObject& Scene::Create(std::string name, Transform* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), ++_lastInstanceId));
    SceneObject& object = *owned;
    // Keyed by its own address, so that DestroyNow can take ownership back out with just the
    // pointer.
    _objects.emplace(&object, std::move(owned));
    object._transform._parent = parent;
    object._transform.Siblings().push_back(&object._transform);
    object._activeInHierarchy = !parent || parent->Object()._activeInHierarchy;
    return object;
}

SceneObject& Scene::Copy(const SceneObject& source, Transform* parent) {
    // Holds back Awake until the return, when the copies have their parent and their references
    // have been relinked.
    const BuildScope scope;
    CopyMap copies;
    ComponentList copied;
    // Built as a root first. Were it placed under its own source at once, the walk over the
    // source's children would meet the copy and never end.
    SceneObject& copy = CopyTree(source, nullptr, copies, copied);
    copy._name += " (copy)";
    copy._transform.SetParent(parent, false);
    for (const auto& component : copied) component->Relink(copies);
    return copy;
}

SceneObject& Scene::CopyTree(const SceneObject& source, Transform* parent, CopyMap& copies, ComponentList& copied) {
    SceneObject& copy = Create(source._name, parent);
    copy._layer = source._layer;
    copy._activeSelf = source._activeSelf;
    // Create has set this from the copy's parent. It must be settled before the children are made,
    // since they take their own value from it.
    copy._activeInHierarchy &= source._activeSelf;
    copy._transform._position = source._transform._position;
    copy._transform._rotation = source._transform._rotation;
    copy._transform._scale = source._transform._scale;
    copies._copies[&source] = &copy;
    copies._copies[&source._transform] = &copy._transform;
    for (const auto& component : source._components) {
        // A component whose Copy gives null is left out of the new object.
        if (auto twin = component->Copy()) {
            copies._copies[component.get()] = twin.get();
            copied.emplace_back(copy.Attach(std::move(twin)));
        }
    }
    for (const Transform* child : source._transform._children) {
        CopyTree(child->Object(), &copy._transform, copies, copied);
    }
    return copy;
}

void Scene::RefreshActivity(SceneObject& object) {
    ComponentList affected;
    SpreadActivity(object, affected);
    RefreshInOrder(std::move(affected));
}

void Scene::SpreadActivity(SceneObject& object, ComponentList& affected) {
    const bool active = object._activeSelf && (!object.Parent() || object.Parent()->_activeInHierarchy);
    // Where nothing changes, the branch below is already right. Switching off a parent skips a
    // child that was off before, so its components get no second OnDisable.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    if (!active) RoutineScheduler::Current().StopOn(object);
    // Only gathers here. Callbacks run after the walk, so they cannot change the child lists while
    // these are being looped over.
    for (const auto& component : object._components) affected.emplace_back(*component);
    for (const Transform* child : object._transform._children) SpreadActivity(child->Object(), affected);
}

void Scene::RefreshInOrder(ComponentList components) {
    // The sort is stable, so components of equal execution order keep the order in which they were
    // passed in.
    std::ranges::stable_sort(components, {}, OrderOf);
    for (const auto& component : components) {
        if (component) Refresh(*component);
    }
}

void Scene::Refresh(Component& component) {
    if (!component._awake) {
        if (!component._object->_activeInHierarchy) return;
        if (_buildDepth > 0) {
            _heldBack.emplace_back(component);
            return;
        }
        // Set before the call, so that a Refresh from inside Awake does not wake the component
        // again. Awake does not depend on the enabled switch.
        component._awake = true;
        Guarded([&] { component.Awake(); });
    }
    // Worked out after Awake, which may have destroyed the component or switched its object off.
    const bool live = component.IsAlive() && component._enabled && component._object->_activeInHierarchy;
    if (live == component._live) return;
    component._live = live;
    // The listed mark keeps a component that is switched off and on again from being queued twice.
    // It stays set once the component has started.
    if (live && !std::exchange(component._listed, true)) _toStart.emplace_back(component);
    Guarded([&] { live ? component.OnEnable() : component.OnDisable(); });
}

void Scene::EndBuild() {
    if (--_buildDepth > 0) return;
    std::vector<std::pair<std::vector<int>, Ref<Component>>> placed;
    // A component switched off and on during the build may be in here twice. The second Refresh
    // finds it awake and acts only if its state has changed.
    for (auto& component : std::exchange(_heldBack, {})) {
        if (component) placed.emplace_back(TreePath(component->GetTransform()), component);
    }
    // Sorting by path first and by execution order in RefreshInOrder gives execution order, then
    // tree order. Components of one object share a path and stay as they were held back.
    std::ranges::stable_sort(placed, [](const auto& a, const auto& b) { return a.first < b.first; });
    ComponentList inTreeOrder;
    for (auto& [path, component] : placed) inTreeOrder.push_back(std::move(component));
    RefreshInOrder(std::move(inTreeOrder));
}

void Scene::StartComponents() {
    // A Start may bring in further components; they are started in a later batch of this same
    // call.
    while (!_toStart.empty()) {
        ComponentList batch = std::exchange(_toStart, {});
        std::ranges::stable_sort(batch, {}, OrderOf);
        for (const auto& component : batch) {
            if (!component) continue;
            if (!component->_live) {
                // Disabled before its turn. Clearing the mark lets the next enable queue it again.
                component->_listed = false;
                continue;
            }
            if (!std::exchange(component->_started, true)) Guarded([&] { component->Start(); });
            if (!component || !component->_updates) continue;
            // A null entry counts as order 0, wherever it stands, and would break the sorting that
            // the binary search relies on.
            std::erase_if(_toUpdate, [](const auto& listed) { return !listed; });
            // Goes behind those of equal order: into -5, 0, 0, 10 a new 0 is put at index 3.
            _toUpdate.insert(std::ranges::upper_bound(_toUpdate, OrderOf(component), {}, OrderOf), component);
        }
    }
}

void Scene::UpdateComponents() {
    // Walked in place, so StartComponents, which inserts into this list, must not be called from
    // an Update.
    for (const auto& component : _toUpdate) {
        if (component && component->_live) Guarded([&] { component->Update(); });
    }
    std::erase_if(_toUpdate, [](const auto& component) { return !component || !component->_updates; });
}

void Scene::Retire(Component& component) {
    // OnDestroy comes at most once, and only for a component that was woken.
    if (component._awake && !std::exchange(component._retired, true)) Guarded([&] { component.OnDestroy(); });
}

void Scene::DestroyNow(SceneObject& object) {
    if (!object.IsAlive()) return;
    // Runs OnDisable across the whole tree before the first OnDestroy.
    object.SetActive(false);
    for (const auto& component : ComponentsOf(object.Subtree())) {
        if (component) Retire(*component);
    }
    // An OnDestroy may have destroyed this object in a nested call, which has then done the rest.
    if (!object.IsAlive()) return;

    // Siblings depends on the parent, so the transform leaves that list before the parent is
    // cleared.
    std::erase(object._transform.Siblings(), &object._transform);
    object._transform._parent = nullptr;
    // Collected afresh, as the callbacks may have added or removed descendants.
    for (SceneObject* dead : object.Subtree()) {
        for (const auto& component : dead->_components) component->EndLife();
        dead->_transform.EndLife();
        dead->EndLife();
        // The caller may be a method of one of these objects, so the memory is parked rather than
        // freed.
        _deadObjects.push_back(std::move(_objects.extract(dead).mapped()));
    }
}

void Scene::DestroyNow(Component& component) {
    component.SetEnabled(false);
    component.StopAllRoutines();
    Retire(component);
    // Comes after Retire, so that handles still lead to the component during OnDestroy.
    component.EndLife();
    auto& components = component._object->_components;
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    _deadComponents.push_back(std::move(*place));
    components.erase(place);
}

void Scene::DestroyRoots(bool alsoKept) {
    const auto doomed = [&] {
        std::vector<Ref<SceneObject>> roots;
        for (const Transform* root : _roots | std::views::reverse) {
            if (alsoKept || !root->Object()._keptAcrossScenes) roots.emplace_back(root->Object());
        }
        return roots;
    };
    // All are disabled before any is destroyed, so that an OnDisable still finds the objects that it knows.
    for (auto roots = doomed(); !roots.empty(); roots = doomed()) {
        for (const auto& root : roots) {
            if (root) root->SetActive(false);
        }
        for (const auto& root : roots) {
            if (root) DestroyNow(*root);
        }
    }
}

void Scene::FlushDestruction() {
    // Callbacks and destructors may ask for more destruction, so this repeats until all four lists
    // are empty. It must not be called from inside an object that may be freed here.
    while (!_doomedComponents.empty() || !_doomedObjects.empty() || !_deadObjects.empty() || !_deadComponents.empty()) {
        for (const auto& component : std::exchange(_doomedComponents, {})) {
            if (component) DestroyNow(*component);
        }
        for (const auto& object : std::exchange(_doomedObjects, {})) {
            if (object) DestroyNow(*object);
        }
        // A stopped routine's locals may refer to its component, so the routine goes first.
        RoutineScheduler::Current().DropEnded();
        // The exchange empties the member before the old contents are freed, so a destructor can
        // add to it. Components go before objects, while the object they point to is still in
        // memory.
        std::exchange(_deadComponents, {});
        std::exchange(_deadObjects, {});
    }
}

void Scene::Notify(const std::function<void(Component&)>& notice) {
    ComponentList components;
    for (Component* component : FindComponents<Component>()) components.emplace_back(component);
    std::ranges::stable_sort(components, {}, OrderOf);
    for (const auto& component : components) {
        // Components on active objects that are still held back by a build scope have not been
        // woken and get no notice.
        if (component && component->_awake) Guarded([&] { notice(*component); });
    }
}

void Scene::NotifyPause(bool paused) {
    Notify([&](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::NotifyFocus(bool focused) {
    Notify([&](Component& component) { component.OnApplicationFocus(focused); });
}

void Scene::NotifyQuit() {
    Notify([](Component& component) { component.OnApplicationQuit(); });
}

bool Scene::Deliver(SceneObject& object, const std::string& method, const std::string& text) {
    bool taken = false;
    for (const auto& component : ComponentsOf({&object})) {
        // The operator does not short-circuit, so a component still gets the message after an
        // earlier one has taken it.
        if (component) Guarded([&] { taken |= component->OnMessage(method, text); });
    }
    return taken;
}

}  // namespace KIVO
