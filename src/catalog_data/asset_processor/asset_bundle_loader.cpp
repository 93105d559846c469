/*
 * Loads animation templates and meshes from archive files in a local folder, and packaged meshes
 * from the resources. Both archive paths go through GetOrAddToCache, which keeps sound archives in
 * one shared map by name. Missing content comes back as null, not as an exception.
 */
#include "catalog_data/asset_processor/asset_bundle_loader.h"

#include "base/files.h"
#include "base/log.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/model/model_builder.h"
#include "engine/assets/asset_archive.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::AssetProcessor {

std::string AssetBundleLoader::localFolder = Catalog::AssetPath::outABAnimationsAndroid;

// A static inside the function is built on first use, so the map is ready even for a call made
// during static initialisation.
std::map<std::string, std::shared_ptr<AssetArchive>>& AssetBundleLoader::loadedAssetBundles() {
    static std::map<std::string, std::shared_ptr<AssetArchive>> archives;
    return archives;
}

void AssetBundleLoader::Init() {
    // This drops the map's share of each archive; one that a caller still holds lives on.
    loadedAssetBundles().clear();
}

bool AssetBundleLoader::IsLoaded(const std::string& name) {
    return loadedAssetBundles().contains(name);
}

std::shared_ptr<AssetArchive> AssetBundleLoader::GetOrAddToCache(const std::string& name, const std::string& path) {
    // The name alone is the key. Once "a12" is held, a call with another path still gets the held
    // archive, so Init must follow a change of localFolder for files of the same name to be read
    // anew.
    if (const auto found = loadedAssetBundles().find(name); found != loadedAssetBundles().end()) return found->second;
    const auto bytes = TryReadFile(path);
    auto archive = bytes ? AssetArchive::Read(*bytes, path) : nullptr;
    // A failed read is not remembered, so a file written later is found by the next call.
    if (archive) loadedAssetBundles()[name] = archive;
    return archive;
}

SceneObject* AssetBundleLoader::LoadAnimation(const std::string& animId) {
    const std::string name = "a" + animId;
    const std::string path = localFolder + "/" + name;
    const auto archive = GetOrAddToCache(name, path);
    if (!archive) {
        Log::Warning("Could not load assetbundle for anim: " + animId + " path: " + path);
        return nullptr;
    }
    // For id "12" the archive is "a12" but the template in it is plain "12".
    const auto prefab = archive->GetTemplate(animId);
    if (!prefab) return nullptr;
    SceneObject& copy = prefab->Instantiate();
    if (auto* builder = copy.GetComponent<Catalog::ModelBuilder>())
        builder->meshesSource = Catalog::ModelBuilder::MeshesSource::AssetBundles;
    return &copy;
}

std::shared_ptr<Mesh> AssetBundleLoader::LoadMesh(const std::string& id, int variant) {
    const std::string path = localFolder + "/m" + id;
    const auto archive = GetOrAddToCache("m" + id, path);
    if (!archive) {
        Log::Warning("Could not load assetbundle from path: " + path);
        return nullptr;
    }
    return archive->GetMesh(id + "_" + std::to_string(variant));
}

std::shared_ptr<Mesh> MeshLoader::LoadMesh(const std::string& id, int variant) {
    try {
        return Resources().Load<Mesh>(Catalog::Combine({"Geometry", id + "_" + std::to_string(variant)}));
    } catch (const std::exception&) {
        return nullptr;  // no such packaged mesh
    }
}

}  // namespace KIVO::AssetProcessor
