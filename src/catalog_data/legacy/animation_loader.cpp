/*
 * Finds or creates one loader component and copies templates from the resources, either within one
 * call or over several frames. Both ways clear the last result, build the same path and finish in
 * Place, so a failed load leaves null instead of the earlier animation.
 */
#include "catalog_data/legacy/animation_loader.h"

#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Catalog {
namespace {

/// The loader that `Instance` found or made; a handle, so a destroyed one is not handed out.
Ref<AnimationLoader>& Remembered() {
    static Ref<AnimationLoader> loader;
    return loader;
}

// With no location given and the default unchanged, the id "123" becomes "Animations/123".
std::string Path(const AnimationLoader& loader, const std::string& animId, const std::string& animLocation) {
    return (animLocation.empty() ? loader.defaultResourcesLocation : animLocation) + "/" + animId;
}

}  // namespace

AnimationLoader& AnimationLoader::Instance() {
    Ref<AnimationLoader>& remembered = Remembered();
    if (remembered) return *remembered;
    AnimationLoader* found = FindComponent<AnimationLoader>(true);
    if (!found) {
        SceneObject* object = FindObject("AnimationSystem");
        if (!object) object = &SceneObject::Create("AnimationSystem");
        found = &object->AddComponent<AnimationLoader>();
    }
    remembered = found;
    return *found;
}

AnimationLoader& AnimationLoader::SetDefaultResourcesLocation(std::string resourcesLocation) {
    AnimationLoader& loader = Instance();
    loader.defaultResourcesLocation = std::move(resourcesLocation);
    return loader;
}

// Only the handle to an earlier copy is replaced here; that copy is not destroyed.
void AnimationLoader::Place(const std::shared_ptr<Template>& prefab, const std::string& animId) {
    if (!prefab) return;
    SceneObject& copy = prefab->Instantiate(nullptr, false);
    copy.SetName(animId);
    loadedAnimation = &copy;
}

SceneObject* AnimationLoader::Load(const std::string& animId, const std::string& animLocation) {
    loadedAnimation = nullptr;
    std::shared_ptr<Template> prefab;
    try {
        prefab = Resources().Load<Template>(Path(*this, animId, animLocation));
    } catch (const std::exception&) {
        // A missing template leaves nothing loaded, without a message.
    }
    Place(prefab, animId);
    return loadedAnimation.Get();
}

// The strings are taken by value because the coroutine still runs after the caller's arguments are
// gone. Overlapping runs share loadedAnimation, so the last one to place a copy decides the
// result.
Routine AnimationLoader::LoadCo(std::string animId, std::string animLocation) {
    loadedAnimation = nullptr;
    auto load = Resources().LoadAsync<Template>(Path(*this, animId, animLocation));
    while (!load->IsDone()) co_await NextFrame();
    std::shared_ptr<Template> prefab;
    // A failed load surfaces when the asset is fetched and, as in Load, ends with nothing loaded.
    try {
        prefab = load->Asset();
    } catch (const std::exception&) {
    }
    Place(prefab, animId);
}

}  // namespace KIVO::Catalog
