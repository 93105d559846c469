#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_archives.h"

// The catalogue download of `ABDownloader`: the page-target data set from the catalogue archive and the catalogue
// JSON, both copied into the downloaded-catalogues folder.

namespace KIVO::Catalog {
namespace {

/// Writes one file of the downloaded-catalogues folder whole, or leaves the earlier one; false on failure.
bool Store(const std::filesystem::path& file, std::string_view bytes) {
    try {
        std::filesystem::create_directories(file.parent_path());
        WriteFileAtomically(file, bytes);
        return true;
    } catch (const std::exception& error) {
        Log::Warning("Could not write " + file.string() + ": " + error.what());
        return false;
    }
}

}  // namespace

void ABDownloader::DownloadCatalogData(std::string catalogName, std::string catalogYear,
                                       ArchiveProgress onProgressUpdateCallback, TextCompletion onCompletedCallback) {
    StartRoutine(DownloadCatalogDataCo(std::move(catalogName), std::move(catalogYear),
                                       std::move(onProgressUpdateCallback), std::move(onCompletedCallback)));
}

Routine ABDownloader::DownloadCatalogDataCo(std::string catalogName, std::string catalogYear,
                                            ArchiveProgress onProgressUpdateCallback,
                                            TextCompletion onCompletedCallback) {
    // The year comes from the server's configuration and the name is made from it: neither may leave its folder.
    if (!IsSafeName(catalogName) || !IsSafeName(catalogYear)) {
        Log::Warning("Refused the catalogue \"" + catalogName + "\" of year \"" + catalogYear + "\"");
        if (onCompletedCallback) onCompletedCallback("");
        co_return;
    }
    const std::string folder =
        ABPaths::CatalogFolder(assetsLocation, catalogYear, CatalogueAppConfigManager::GetCatalogsVersion());
    const std::filesystem::path local = ABPaths::GetCatalogLocalStoragePath();

    bool arrived = false;
    co_await DownloadAssetBundleManifest(folder, std::string(ABPaths::PlatformFolder()), catalogName, false,
                                         onProgressUpdateCallback,
                                         [&](const std::string&, std::shared_ptr<AssetArchive> archive) {
                                             // Read here: the archive is not kept in memory, and is unloaded once this
                                             // returns.
                                             if (!archive) return;
                                             arrived = true;
                                             if (auto bytes = archive->GetText(catalogName + ".bytes"))
                                                 Store(local / (catalogName + ".dat"), *bytes);
                                             if (auto xml = archive->GetText(catalogName + ".xml"))
                                                 Store(local / (catalogName + ".xml"), *xml);
                                         });
    if (!arrived) Log::Warning("Downloading of catalog " + catalogName + " assetbundle from " + folder + " failed");
    Archives().ReleaseUnused();

    std::string text;
    co_await DownloadTextFileCo(Combine({folder, catalogName + ".json"}),
                                [&text](const std::string& result) { text = result; });
    if (!text.empty() && !Json::TryParse(text).IsObject()) {
        Log::Warning("The catalogue " + catalogName + " is no JSON object; it counts as not arrived");
        text.clear();
    }
    if (!text.empty()) Store(local / (catalogName + ".json"), text);
    if (onCompletedCallback) onCompletedCallback(text);
}

}  // namespace KIVO::Catalog
