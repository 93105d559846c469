#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "model_format/asset_loader.h"

namespace KIVO::Catalog {

/// Where the packaged geometry templates and decoration textures lie, as resource folders. Every later load uses
/// what is set here.
struct AssetLocations {
    std::string defaultGeometryLocation = "Geometry";
    std::string defaultDecorationsLocation = "Decorations";
};

/// The registry of asset loaders and downloaders, one per scene, on the object "AssetSystem". Before a model is
/// built from its text, `PrepareAssets` has the ids it names fetched and prepared.
class AssetSystem final : public Component {
public:
    /// The one in the scene; made, on the object "AssetSystem", when there is none.
    static AssetSystem& Instance();
    static AssetLocations& Locations();

    /// Ends with an error when the text names an id that is no integer, before any downloader or loader runs.
    Routine PrepareAssets(std::string pixomContent);
    /// Adds the design and decoration ids on the "Part" lines of a model text, as written one element to a line.
    /// Decoration 0 means none and is left out. Throws `FormatException` for an id that is no integer.
    static void RetrieveNeededAssets(std::string_view pixomContent, IdSet& neededGeometry, IdSet& neededDecorations);
    void PopulateAvailableAssets();

    /// The first loader's answer; else a direct load from the packaged resources, null when there is none.
    std::shared_ptr<Template> GetGeometryAsset(int geometryId);
    /// Null at once for 0.
    std::shared_ptr<Texture> GetDecorationAsset(int decorationId);

    /// A loader or downloader that is a scene component or otherwise `Tracked` leaves the list when it is
    /// destroyed; any other must outlive its registration.
    void RegisterAssetLoader(IAssetLoader& assetLoader);
    void RegisterAssetDownloader(IAssetDownloader& assetDownloader);
    void UnregisterAssetLoader(const IAssetLoader& assetLoader);
    void UnregisterAssetDownloader(const IAssetDownloader& assetDownloader);
    void UnregisterAssetLoaders() { assetLoaders.clear(); }
    void UnregisterAssetDownloaders() { assetDownloaders.clear(); }

    std::vector<IAssetLoader*> AssetLoaders();
    std::vector<IAssetDownloader*> AssetDownloaders();

private:
    template <class T>
    struct Entry {
        T* item;
        Owner owner;
    };
    template <class T>
    static std::vector<T*> Live(std::vector<Entry<T>>& entries);
    template <class T>
    RoutineHandle RunOwned(T& item, Routine routine);

    std::vector<Entry<IAssetLoader>> assetLoaders;
    std::vector<Entry<IAssetDownloader>> assetDownloaders;
};

}  // namespace KIVO::Catalog
