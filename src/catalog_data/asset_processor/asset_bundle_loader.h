#pragma once

#include <map>
#include <memory>
#include <string>

namespace KIVO {
class AssetArchive;
class Mesh;
class SceneObject;
}  // namespace KIVO

namespace KIVO::AssetProcessor {

/// For checking processed content: animation templates and meshes straight from the asset processor's local output
/// folder, not through the asset service. Main thread only.
class AssetBundleLoader {
public:
    /// Forgets the archives held; they are not unloaded.
    static void Init();
    static bool IsLoaded(const std::string& name);
    /// The archive held under `name`, else the one read from the file at `path`, held when it was sound; or null.
    static std::shared_ptr<AssetArchive> GetOrAddToCache(const std::string& name, const std::string& path);
    /// A copy of archive "a{id}"'s template of that id, set to bind meshes from archives; null with a warning.
    static SceneObject* LoadAnimation(const std::string& animId);
    /// Mesh "{id}_{variant}" of archive "m{id}"; null with a warning when there is no archive.
    static std::shared_ptr<Mesh> LoadMesh(const std::string& id, int variant);

    /// The Android animation output folder; a checking tool may point it elsewhere.
    static std::string localFolder;

private:
    static std::map<std::string, std::shared_ptr<AssetArchive>>& loadedAssetBundles();
};

/// A mesh of the packaged resources, at "Geometry/{id}_{variant}".
class MeshLoader {
public:
    static std::shared_ptr<Mesh> LoadMesh(const std::string& id, int variant);
};

}  // namespace KIVO::AssetProcessor
