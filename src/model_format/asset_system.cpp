/*
 * Turns a model text into assets that are ready to use. `PrepareAssets` scans the text for ids,
 * has the registered downloaders fetch what no loader offers yet, lets the loaders take stock
 * again, and then has them prepare everything the text needs. The two getters ask the loaders in
 * the order they were registered and fall back to a direct load from the packaged resources.
 * Loaders and downloaders are reached through `Live`, which first drops entries whose owner is
 * gone.
 */
#include "model_format/asset_system.h"

#include <algorithm>

#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "model_format/geometry_files.h"

namespace KIVO::Catalog {
namespace {

// The instance is only a cache: `Instance` fills it from the scene, or with a new component,
// whenever it is empty.
struct AssetSystemState {
    Ref<AssetSystem> instance;
    AssetLocations locations;
};

AssetSystemState& State() {
    return EngineLocal<AssetSystemState>();
}

// The cast goes sideways from the interface to `Tracked`, which the concrete class may also derive
// from. Without it the entry stays until it is unregistered.
template <class T>
Owner OwnerOf(T& item) {
    const auto* tracked = dynamic_cast<const Tracked*>(&item);
    return tracked ? Owner(tracked) : Owner::Forever();
}

}  // namespace

AssetSystem& AssetSystem::Instance() {
    Ref<AssetSystem>& instance = State().instance;
    if (instance) return *instance;
    if (AssetSystem* found = FindComponent<AssetSystem>(true)) {
        instance = found;
        return *found;
    }
    SceneObject* object = FindObject("AssetSystem");
    if (!object) object = &SceneObject::Create("AssetSystem");
    AssetSystem& made = object->AddComponent<AssetSystem>();
    instance = &made;
    return made;
}

AssetLocations& AssetSystem::Locations() {
    return State().locations;
}

// The text is taken by value, so that the routine's frame holds its own copy and does not depend
// on the caller's string.
Routine AssetSystem::PrepareAssets(std::string pixomContent) {
    if (AssetLoaders().empty()) {
        Log::Info("No AssetLoaders registered in the AssetSystem");
        co_return;
    }
    IdSet neededGeometry, neededDecorations;
    RetrieveNeededAssets(pixomContent, neededGeometry, neededDecorations);
    // Copies, because the full sets are still needed below. If the text names 3001 and 3003 and a
    // loader offers 3001, the downloaders are asked for 3003 alone but the loaders prepare both.
    IdSet geometryNotAvailable = neededGeometry, decorationsNotAvailable = neededDecorations;
    for (IAssetLoader* loader : AssetLoaders()) {
        for (const int id : loader->GetAvailableGeometry()) geometryNotAvailable.Remove(id);
        for (const int id : loader->GetAvailableDecorations()) decorationsNotAvailable.Remove(id);
    }
    // One after another, each with the same sets: a later downloader is also asked for what an
    // earlier one has just fetched.
    for (IAssetDownloader* downloader : AssetDownloaders()) {
        const RoutineHandle download =
            RunOwned(*downloader, downloader->DownloadAssets(geometryNotAvailable, decorationsNotAvailable));
        co_await Until([download] { return !download.IsRunning(); });
    }
    // Must come between the downloads and the preparation, so that loaders can notice newly
    // fetched assets before they are asked to prepare them.
    PopulateAvailableAssets();
    for (IAssetLoader* loader : AssetLoaders()) {
        const RoutineHandle preparation = RunOwned(*loader, loader->PrepareAssets(neededGeometry, neededDecorations));
        co_await Until([preparation] { return !preparation.IsRunning(); });
    }
}

template <class T>
RoutineHandle AssetSystem::RunOwned(T& item, Routine routine) {
    // A loader or downloader that is a component runs its routine itself, so that the routine ends with it; any
    // other runs on this registry's object.
    if (auto* component = dynamic_cast<Component*>(&item)) return component->StartRoutine(std::move(routine));
    return StartRoutine(std::move(routine));
}

void AssetSystem::PopulateAvailableAssets() {
    for (IAssetLoader* loader : AssetLoaders()) loader->PopulateAvailableAssets();
}

// The first loader with a non-null answer wins, so registration order is priority.
std::shared_ptr<Template> AssetSystem::GetGeometryAsset(int geometryId) {
    for (IAssetLoader* loader : AssetLoaders()) {
        if (auto asset = loader->GetGeometryAsset(geometryId)) return asset;
    }
    Log::Info("Asset loaders could not load geometry " + std::to_string(geometryId) +
              ". Loading using default (sync) loader...");
    // The readers must be set before `Load`. Geometry 3001 is then looked for as "Geometry/3001"
    // under the default location.
    PIXOM::UsePackagedGeometryFiles();
    return Resources().Load<Template>(Locations().defaultGeometryLocation + "/" + std::to_string(geometryId));
}

std::shared_ptr<Texture> AssetSystem::GetDecorationAsset(int decorationId) {
    // Decoration 0 means none, so neither the loaders nor the resources are asked for it.
    if (decorationId == 0) return nullptr;
    for (IAssetLoader* loader : AssetLoaders()) {
        if (auto asset = loader->GetDecorationAsset(decorationId)) return asset;
    }
    Log::Info("Asset loaders could not load decoration " + std::to_string(decorationId) +
              ". Loading using default (sync) loader...");
    PIXOM::UsePackagedGeometryFiles();
    return Resources().Load<Texture>(Locations().defaultDecorationsLocation + "/" + std::to_string(decorationId));
}

void AssetSystem::RegisterAssetLoader(IAssetLoader& assetLoader) {
    // Fetching the list also drops dead entries, so a new loader at the address of a destroyed one
    // is not mistaken for a duplicate.
    const auto loaders = AssetLoaders();
    if (std::ranges::find(loaders, &assetLoader) == loaders.end()) {
        assetLoaders.push_back({&assetLoader, OwnerOf(assetLoader)});
    }
}

void AssetSystem::RegisterAssetDownloader(IAssetDownloader& assetDownloader) {
    const auto downloaders = AssetDownloaders();
    if (std::ranges::find(downloaders, &assetDownloader) == downloaders.end()) {
        assetDownloaders.push_back({&assetDownloader, OwnerOf(assetDownloader)});
    }
}

void AssetSystem::UnregisterAssetLoader(const IAssetLoader& assetLoader) {
    std::erase_if(assetLoaders, [&](const auto& entry) { return entry.item == &assetLoader; });
}

void AssetSystem::UnregisterAssetDownloader(const IAssetDownloader& assetDownloader) {
    std::erase_if(assetDownloaders, [&](const auto& entry) { return entry.item == &assetDownloader; });
}

// Prunes the stored list in place and returns a separate vector, in registration order. The
// pointers in it do not keep the items alive.
template <class T>
std::vector<T*> AssetSystem::Live(std::vector<Entry<T>>& entries) {
    std::erase_if(entries, [](const auto& entry) { return !entry.owner.IsAlive(); });
    std::vector<T*> items;
    for (const auto& entry : entries) items.push_back(entry.item);
    return items;
}

std::vector<IAssetLoader*> AssetSystem::AssetLoaders() {
    return Live(assetLoaders);
}

std::vector<IAssetDownloader*> AssetSystem::AssetDownloaders() {
    return Live(assetDownloaders);
}

}  // namespace KIVO::Catalog
