/*
 * Keeps in memory what loaded animations are made of: descriptors, archives, templates, live
 * instances and meshes, each in a map by id or name. Lookups work downwards: an instance is made
 * from a template, and a template or mesh is taken from an archive added earlier, with null when
 * that archive is absent. Nothing is downloaded here, so the archives must be added first.
 * Unloading runs the other way, from instances to archives.
 */
#include "catalog_data/assets/ab_asset_system.h"

#include "catalog_data/assets/ab_cache_manager.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/model/default_animation.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_archives.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Catalog {

// An existing component is reused, then an existing object named "AssetSystem", and a new object
// is made last, so repeated calls do not pile up systems.
ABAssetSystem& ABAssetSystem::Instance() {
    if (auto* found = FindComponent<ABAssetSystem>(true)) return *found;
    SceneObject* object = FindObject("AssetSystem");
    if (!object) object = &SceneObject::Create("AssetSystem");
    return object->AddComponent<ABAssetSystem>();
}

ABCacheManager& ABAssetSystem::CacheManager() {
    if (!abCacheManager) abCacheManager = Object().GetOrAddComponent<ABCacheManager>();
    return *abCacheManager;
}

void ABAssetSystem::Init(const std::function<void()>& callback) {
    // The cache may report back after this component is destroyed; the Ref is then empty and
    // `callback` is not called.
    CacheManager().InitCache([self = Ref<ABAssetSystem>(this), callback] {
        if (!self) return;
        self->isInitialized = true;
        if (callback) callback();
    });
}

void ABAssetSystem::AddAnimDescriptorToCache(const std::string& animId,
                                             std::shared_ptr<AnimationDescriptor> descriptor) {
    if (animId.empty() || !descriptor) return;
    // A later descriptor replaces the earlier one, unlike archives and templates, where the first
    // one added stays.
    _descriptors[animId] = std::move(descriptor);
}

std::shared_ptr<AnimationDescriptor> ABAssetSystem::GetAnimDescriptor(const std::string& animId) const {
    const auto found = _descriptors.find(animId);
    return found == _descriptors.end() ? nullptr : found->second;
}

void ABAssetSystem::AddABToMemoryCache(const std::string& abName, std::shared_ptr<AssetArchive> archive) {
    // With emplace, a second archive of the same name is dropped while the first is held, even if
    // that one has been unloaded.
    if (archive) _archives.emplace(abName, std::move(archive));
}

std::shared_ptr<AssetArchive> ABAssetSystem::GetAssetBundle(const std::string& abName) const {
    const auto found = _archives.find(abName);
    // An archive can be unloaded while the map still holds it, so it is treated as absent then.
    return found == _archives.end() || !found->second->IsLoaded() ? nullptr : found->second;
}

void ABAssetSystem::AddAnimToLoadedCache(const std::string& animId, std::shared_ptr<Template> prefab) {
    if (prefab) _templates.emplace(animId, std::move(prefab));
}

std::shared_ptr<Template> ABAssetSystem::GetLoadedAnimationPrefab(const std::string& animId) {
    if (const auto found = _templates.find(animId); found != _templates.end()) return found->second;
    const auto archive = GetAssetBundle(ABPaths::AnimABName(animId));
    if (!archive) return nullptr;
    auto prefab = archive->GetTemplate(animId);
    // A null template is not stored, so the next call asks the archive again.
    AddAnimToLoadedCache(animId, prefab);
    return prefab;
}

SceneObject* ABAssetSystem::GetInstancedAnimation(const std::string& animId) {
    return InstantiateAnimation(animId);
}

SceneObject* ABAssetSystem::InstantiateAnimation(const std::string& animId) {
    // The Ref goes empty when its object is destroyed, so a stale entry falls through and a new
    // instance is made.
    if (const auto found = _instances.find(animId); found != _instances.end() && found->second)
        return found->second.Get();
    const auto prefab = GetLoadedAnimationPrefab(animId);
    if (!prefab) return nullptr;
    SceneObject& instance = prefab->Instantiate(nullptr, false);
    // The instance bears the animation id as its name, and the post-processor reads that name for
    // its progress reports.
    instance.SetName(animId);
    AddAnimToInstancesCache(animId, instance);
    return &instance;
}

void ABAssetSystem::AddAnimToInstancesCache(const std::string& animId, SceneObject& instance) {
    auto& entry = _instances[animId];
    // The lookup creates an empty entry when there is none. A live instance is kept, and an empty
    // or dead Ref is overwritten.
    if (!entry) entry = Ref<SceneObject>(instance);
}

std::shared_ptr<Mesh> ABAssetSystem::GetMesh(const std::string& meshId, const std::string& meshVariant) {
    const std::string key = ABPaths::MeshVariantName(meshId, meshVariant);
    // A mesh already in the map is returned without looking at its archive, so it stays available
    // after the archive is unloaded, until the mesh cache is cleared.
    if (const auto found = _meshes.find(key); found != _meshes.end()) return found->second;
    const auto archive = GetAssetBundle(ABPaths::MeshABName(meshId));
    if (!archive) return nullptr;
    auto mesh = archive->GetMesh(key);
    if (mesh) _meshes.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<Texture> ABAssetSystem::GetMeshTexture(const std::string& meshId,
                                                       const std::string& meshVariant) const {
    const auto archive = GetAssetBundle(ABPaths::MeshABName(meshId));
    return archive ? archive->GetMeshTexture(ABPaths::MeshVariantName(meshId, meshVariant)) : nullptr;
}

// When there is a pivot it is destroyed in place of the instance, which goes as its child;
// destroying the instance alone would leave an empty pivot in the scene.
void ABAssetSystem::DestroyAnimationInstance(SceneObject& instance) {
    // A static model hangs below its centre pivot, which goes with it.
    if (const auto* animation = instance.GetComponent<DefaultAnimation>(); animation && animation->GetCenterPivot())
        return Destroy(animation->GetCenterPivot()->Object());
    Destroy(instance);
}

void ABAssetSystem::UnloadAnimationInstance(const std::string& animId) {
    const auto found = _instances.find(animId);
    if (found == _instances.end()) return;
    if (SceneObject* instance = found->second.Get()) DestroyAnimationInstance(*instance);
    _instances.erase(found);
}

void ABAssetSystem::UnloadAnimationAssetBundle(const std::string& animId) {
    const auto found = _archives.find(ABPaths::AnimABName(animId));
    if (found == _archives.end()) return;
    found->second->Unload(true);
    _archives.erase(found);
}

// The order goes from what was made to its source: the instance first, then the template, and last
// the archive that both came from.
void ABAssetSystem::UnloadAnimation(const std::string& animId) {
    UnloadAnimationInstance(animId);
    UnloadAnimationPrefab(animId);
    UnloadAnimationAssetBundle(animId);
}

void ABAssetSystem::ClearAllCaches() {
    for (auto& [id, instance] : _instances)
        if (SceneObject* live = instance.Get()) DestroyAnimationInstance(*live);
    _instances.clear();
    _templates.clear();
    // Archives whose names start with "a" are unloaded with true, as UnloadAnimationAssetBundle
    // does for a single animation, and the others with false.
    for (auto& [name, archive] : _archives) archive->Unload(name.starts_with("a"));
    _archives.clear();
    ClearMeshCache();
    // This comes last, when the maps above have given up their shares; run earlier, it would find
    // those archives still in use.
    Archives().ReleaseUnused();
}

}  // namespace KIVO::Catalog
