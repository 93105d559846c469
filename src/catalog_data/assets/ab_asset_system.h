#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "catalog_data/assets/animation_descriptor.h"
#include "engine/scene/component.h"

namespace KIVO {
class AssetArchive;
class Mesh;
class Texture;
class Template;
class SceneObject;
}  // namespace KIVO

namespace KIVO::Catalog {

class ABCacheManager;

/// The in-memory store of what the animation pipeline fetched or made: descriptors by animation id, archives by
/// their lower-case names ("a" + id, "m" + mesh id, "common"), templates and their one live instance by animation id,
/// and meshes by mesh id + "_" + variant. Owns what it holds until unloaded. Main thread only.
class ABAssetSystem final : public Component {
public:
    /// The scene's asset system: the first one found, else one on a new object "AssetSystem".
    static ABAssetSystem& Instance();

    /// Has the cache manager point the archive disk cache at the app's own folder, then turns initialised and calls
    /// back; the set-up needs no frame, so this happens within the call.
    void Init(const std::function<void()>& callback);
    bool IsInitialized() const { return isInitialized; }

    void AddAnimDescriptorToCache(const std::string& animId, std::shared_ptr<AnimationDescriptor> descriptor);
    std::shared_ptr<AnimationDescriptor> GetAnimDescriptor(const std::string& animId) const;
    /// A name already held keeps its first archive.
    void AddABToMemoryCache(const std::string& abName, std::shared_ptr<AssetArchive> archive);
    std::shared_ptr<AssetArchive> GetAssetBundle(const std::string& abName) const;
    void AddAnimToLoadedCache(const std::string& animId, std::shared_ptr<Template> prefab);
    /// Loads the template from the archive "a" + id when it is not cached yet.
    std::shared_ptr<Template> GetLoadedAnimationPrefab(const std::string& animId);
    SceneObject* GetInstancedAnimation(const std::string& animId);
    /// The live instance of the id, or a new inactive one at the scene root named by the id; null without a template.
    SceneObject* InstantiateAnimation(const std::string& animId);
    void AddAnimToInstancesCache(const std::string& animId, SceneObject& instance);
    std::map<std::string, std::shared_ptr<Template>> GetLoadedAnimations() const { return _templates; }
    std::shared_ptr<Mesh> GetMesh(const std::string& meshId, const std::string& meshVariant);
    /// The base-colour picture that the mesh of that key carries in its archive, or null: most meshes have none.
    std::shared_ptr<Texture> GetMeshTexture(const std::string& meshId, const std::string& meshVariant) const;
    void ClearMeshCache() { _meshes.clear(); }
    void DestroyAnimationInstance(SceneObject& instance);
    void UnloadAnimationInstance(const std::string& animId);
    void UnloadAnimationPrefab(const std::string& animId) { _templates.erase(animId); }
    void UnloadAnimationAssetBundle(const std::string& animId);
    void UnloadAnimation(const std::string& animId);
    void ClearAllCaches();

    Ref<ABCacheManager> abCacheManager;  ///< set by the scene; else one on this object

private:
    ABCacheManager& CacheManager();

    bool isInitialized = false;
    std::map<std::string, std::shared_ptr<AnimationDescriptor>> _descriptors;
    std::map<std::string, std::shared_ptr<AssetArchive>> _archives;
    std::map<std::string, std::shared_ptr<Template>> _templates;
    std::map<std::string, Ref<SceneObject>> _instances;
    /// Cached meshes stay usable by live instances after `ClearMeshCache`: they are shared.
    std::map<std::string, std::shared_ptr<Mesh>> _meshes;
};

}  // namespace KIVO::Catalog
