/*
 * Fetches animation descriptors, archives and text from the asset service, and loads packaged
 * animations for offline use. DownloadAnimation gets a descriptor, starts one request for the
 * animation's own archive, one for the common archive and one per mesh, then waits until as many
 * completions as requests have come in. Apart from the platform manifest, archive requests meet in
 * DownloadAssetBundleCo, which looks in the asset system's memory first, then asks the engine's
 * archive download, and reports a failure as a null archive. The completions and the waiting
 * routine share the component's counters, which the routine polls frame by frame.
 */
#include "catalog_data/assets/ab_downloader.h"

#include <algorithm>

#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/strings.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_archives.h"
#include "engine/assets/asset_node_info.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog {
namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

/// The disk cache's version key: the CRC's decimal text when there is one, else the hash.
std::string VersionKey(const std::string& hash, uint32_t crc) {
    // Zero stands for no CRC. With an empty hash as well the key is empty, which
    // IsAssetBundleCached reports as not cached and DownloadAssetBundleCo sends past the disk
    // cache.
    return crc != 0 ? std::to_string(crc) : hash;
}

}  // namespace

ABAssetSystem& ABDownloader::Assets() {
    if (!assetSystem) assetSystem = &ABAssetSystem::Instance();
    return *assetSystem;
}

void ABDownloader::DownloadAppConfig(ConfigCompletion onCompleteCallback) {
    StartRoutine(DownloadAppConfigCo(std::move(onCompleteCallback)));
}

// The text is filled in by the callback before the awaited routine ends, and the capture by
// reference holds because this routine's frame stays alive while it waits. A failed download
// leaves the text empty, and both parsers still get it. The callback is called untested, so it
// must hold a function.
Routine ABDownloader::DownloadAppConfigCo(ConfigCompletion onCompleteCallback) {
    std::string text;
    co_await DownloadTextFileCo(Combine({ABPaths::AssetsBaseUrl(assetsLocation), AssetPath::appConfigFilename}),
                                [&text](const std::string& result) { text = result; });
    CatalogueAppConfigManager::InitAppConfigDataFromText(text);
    auto config = std::make_shared<CatalogueAppConfig>();
    config->CreateFromJsonText(text);
    onCompleteCallback(std::move(config));
}

void ABDownloader::DownloadTextFile(std::string url, TextCompletion onCompleteCallback) {
    StartRoutine(DownloadTextFileCo(std::move(url), std::move(onCompleteCallback)));
}

Routine ABDownloader::DownloadTextFileCo(std::string url, TextCompletion onCompleteCallback) {
    std::shared_ptr<WebRequest> request;
    std::string result;
    // An exception from starting the request ends here and leaves the request null, so the
    // callback below still runs, with an empty text.
    try {
        request = WebRequest::Get(url)->Send();
    } catch (const std::exception& error) {
        Log::Warning("Could not request " + url + ": " + error.what());
    }
    if (request) {
        co_await request;
        if (!request->IsNetworkError() && !request->IsHttpError())
            result = request->Text();
        else
            Log::Warning("Download of " + url + " failed: " + request->ErrorText());
    }
    if (onCompleteCallback) onCompleteCallback(result);
}

// Ends without a progress call when the id is known to be missing on the server or when no
// descriptor can be had. DownloadAnimationAssets calls back into this routine for its one retry.
Routine ABDownloader::DownloadAnimation(std::string animId, AnimationProgress progressUpdateCallback,
                                        bool forceDescriptorDownload, int retryCount) {
    if (IsAnimationNotAvailableOnServer(animId)) co_return;
    if (!Assets().GetAnimDescriptor(animId) || forceDescriptorDownload) co_await DownloadAnimationDescriptor(animId);
    // The descriptor routine returns nothing and reports success just by filling the cache, hence
    // the second lookup. When a forced download fails, the descriptor cached earlier is still
    // found here and used.
    auto descriptor = Assets().GetAnimDescriptor(animId);
    if (!descriptor) co_return;
    co_await DownloadAnimationAssets(descriptor, progressUpdateCallback, retryCount);
}

Routine ABDownloader::DownloadAnimationDescriptor(std::string animId) {
    // The id becomes part of the request URL, so it must be a single plain name.
    if (!IsSafeName(animId)) {
        Log::Warning("Refused the animation id \"" + animId + "\"");
        co_return;
    }
    const std::string url = Combine(
        {GetAnimationAssetBundleLocationFolder(), ABPaths::AnimABName(animId) + AssetPath::animDescriptorExtension});
    auto request = WebRequest::Get(url)->Send();
    co_await request;
    // Just a 404 puts the id on the missing list. Network errors and other statuses leave it off,
    // so a later call asks the server again.
    if (!request->IsNetworkError() && request->IsHttpError() && request->Status() == 404)
        AddNotAvailableOnServerAnimation(animId);
    if (!request->IsNetworkError() && !request->IsHttpError() && !request->Text().empty()) {
        auto descriptor = std::make_shared<AnimationDescriptor>();
        if (descriptor->CreateFromJsonText(request->Text()))
            Assets().AddAnimDescriptorToCache(animId, descriptor);
        else
            Log::Warning("The descriptor of animation " + animId + " is no JSON object");
    } else if (request->IsNetworkError() || request->IsHttpError()) {
        Log::Warning("Descriptor of animation " + animId + " failed: " + request->ErrorText());
    }
}

Routine ABDownloader::DownloadAnimationAssets(std::shared_ptr<AnimationDescriptor> animDescriptor,
                                              AnimationProgress progressUpdateCallback, int retryCount) {
    // The descriptor may be replaced in the asset system while this runs; the copy held here stays.
    const AnimationDescriptor& descriptor = *animDescriptor;
    assetsDownloaded = currentConcurrentDownloads = assetsDownloadsFailed = 0;
    // The two extra are the animation's own archive and the common one: 5 meshes make 7. When the
    // descriptor lacks one of these, a default info is requested in its place, so that its
    // completion still counts and the wait at the end can finish.
    assetsToDownload = int(descriptor.meshesUsed.size()) + 2;
    const AssetBundleInfo anim = descriptor.animAssetBundleInfo.value_or(AssetBundleInfo());
    // Copied out as a string, since the completions below capture it by value; it is both the id
    // given to the progress callback and the one the retry asks for.
    const std::string progressId = anim.resId;
    const auto completion = [this, progressId, progressUpdateCallback](const std::string&,
                                                                       std::shared_ptr<AssetArchive> archive) {
        AssetBundleDownloaded(progressId, archive, progressUpdateCallback);
    };

    DownloadAssetBundle(anim, true, completion);
    co_await EndOfFrame();
    DownloadAssetBundle(descriptor.commonAssetBundleInfo.value_or(AssetBundleInfo()), true, completion);
    co_await EndOfFrame();

    for (const AssetBundleInfo& mesh : descriptor.meshesUsed) {
        // A mesh archive that is not in the disk cache waits a frame before it starts, while
        // cached ones start back to back. Name and key must be built just as DownloadAssetBundleCo
        // builds them, lower case and CRC before hash, or the lookup would miss.
        if (bypassCacheAndRedownload || !IsAssetBundleCached(Lower(mesh.abName), VersionKey(mesh.abHash, mesh.abCrc)))
            co_await EndOfFrame();
        while (currentConcurrentDownloads >= maxConcurrentDownloads) co_await EndOfFrame();
        // Raised before the request starts: an archive held in memory completes within the call,
        // and its callback lowers the counter at once. With a limit of 5 the sixth mesh waits
        // above until one of the five has completed, so the limit must be at least 1.
        ++currentConcurrentDownloads;
        DownloadAssetBundle(mesh, true, [this, completion](const std::string& name, std::shared_ptr<AssetArchive> a) {
            --currentConcurrentDownloads;
            completion(name, std::move(a));
        });
    }

    while (assetsDownloaded < assetsToDownload) co_await EndOfFrame();
    // The retry takes a fresh descriptor, since the old one may name archives that are gone, and
    // passes 1 so that it cannot retry again. Archives that did arrive are in memory by now and
    // complete from there if their names are unchanged. The counters restart, so the caller sees
    // progress fall back.
    if (assetsDownloadsFailed > 0 && retryCount == 0)
        co_await DownloadAnimation(progressId, progressUpdateCallback, true, 1);
}

void ABDownloader::AssetBundleDownloaded(const std::string& animId, const std::shared_ptr<AssetArchive>& archive,
                                         const AnimationProgress& progress) {
    // Counted before the report, so the last completion reports 1; the third of 7 reports about
    // 0.43. A failed archive advances the progress too, because the waiting routine needs the
    // count to reach the total.
    ++assetsDownloaded;
    if (progress) progress(animId, float(assetsDownloaded) / float(assetsToDownload));
    if (!archive) ++assetsDownloadsFailed;
}

// Tries the packaged template first and the packaged archives second. The progress callback gets 0
// once per frame while the template loads, and no closing 1, so the end of the routine is the sign
// of completion.
Routine ABDownloader::LoadOfflineAnimation(std::string animId, AnimationProgress progressUpdateCallback) {
    if (!IsSafeName(animId)) co_return;
    const std::string path = ABPaths::offlineAnimationsFolder + "/" + animId + "/" + animId;
    auto load = Resources().LoadAsync<Template>(path);
    while (!load->IsDone()) {
        if (progressUpdateCallback) progressUpdateCallback(animId, 0);
        co_await NextFrame();
    }
    std::shared_ptr<Template> prefab;
    // A template that cannot be read is treated like a missing one: the pointer stays null and the
    // packaged archives are tried next.
    try {
        prefab = load->Asset();
    } catch (const std::exception& error) {
        Log::Warning("Offline animation " + animId + " could not be read: " + error.what());
    }
    bool fromArchives = false;
    if (!prefab) {
        prefab = LoadPackagedArchives(animId);
        fromArchives = prefab != nullptr;
    }
    if (!prefab) co_return;
    Log::Info("Loaded anim " + animId);
    Assets().AddAnimToLoadedCache(animId, prefab);
    // An offline load hands over an instance, which no post-processing follows: the archives' template names its
    // meshes only, so its instance gets them here.
    if (fromArchives) {
        // InstantiateAnimation needs the template, so this has to follow AddAnimToLoadedCache
        // above.
        if (SceneObject* instance = Assets().InstantiateAnimation(animId)) BindPackagedMeshes(*instance);
    }
}

// Gives the nodes of an instance their meshes and materials. A node without a mesh id, or whose
// mesh is not found, is left as it is, so one absent mesh does not stop the rest.
void ABDownloader::BindPackagedMeshes(SceneObject& instance) {
    for (AssetNodeInfo* node : instance.GetComponentsInChildren<AssetNodeInfo>(true)) {
        if (node->meshId.empty()) continue;
        // Archive names are held in lower case, so the id is lowered as well: "M12" with variant 3
        // is asked for as "m12" and "3".
        const auto mesh = Assets().GetMesh(Lower(node->meshId), std::to_string(node->variant));
        if (!mesh) continue;
        SceneObject& object = node->Object();
        MeshRenderer& renderer = object.GetOrAddComponent<MeshRenderer>();
        const Color color = node->color.value_or(Color::White());
        // An alpha above 0.99 counts as opaque, which leaves room for rounding: 1.0 gets the
        // glossy material, 0.5 the translucent one.
        renderer.material = color.a > 0.99f ? Material::Glossy() : Material::Translucent();
        renderer.color = color;
        object.GetOrAddComponent<MeshFilter>().mesh = mesh;
    }
}

std::shared_ptr<Template> ABDownloader::LoadPackagedArchives(const std::string& animId) {
    // The packaged folder holds the archives as the services serve them, with each animation's descriptor: its own
    // archive, the common one and those of its meshes, which the post-processor then finds in the memory cache.
    const std::filesystem::path folder = PackagedDataFolder() / ABPaths::offlineAnimationsFolder;
    const auto text = TryReadFile(folder / (ABPaths::AnimABName(animId) + AssetPath::animDescriptorExtension));
    if (!text) return nullptr;
    AnimationDescriptor descriptor;
    if (!descriptor.CreateFromJsonText(*text) || !descriptor.animAssetBundleInfo) return nullptr;
    std::vector<AssetBundleInfo> archives = descriptor.meshesUsed;
    if (descriptor.commonAssetBundleInfo) archives.push_back(*descriptor.commonAssetBundleInfo);
    // The animation's own archive goes in last, after the archives it draws on, and the loop below
    // recognises it by being the last element. Anything added to the list must go before it.
    archives.push_back(*descriptor.animAssetBundleInfo);
    std::shared_ptr<AssetArchive> animation;
    for (const AssetBundleInfo& info : archives) {
        const std::string name = Lower(info.abName);
        // The name comes out of the descriptor and is about to become a file path, so it must be a
        // single plain name.
        if (!IsSafeName(name)) return nullptr;
        // An archive already in memory is taken as it is and its file is not read. If a later
        // archive fails, those added so far stay in the memory cache, where the next attempt finds
        // them.
        std::shared_ptr<AssetArchive> archive = Assets().GetAssetBundle(name);
        if (!archive) {
            const auto bytes = TryReadFile(folder / name);
            if (!bytes) {
                Log::Warning("Offline animation " + animId + " lacks its packaged archive " + name);
                return nullptr;
            }
            archive = AssetArchive::Read(*bytes, name);
            if (!archive) return nullptr;
            Assets().AddABToMemoryCache(name, archive);
        }
        if (&info == &archives.back()) animation = archive;
    }
    return animation ? animation->GetTemplate(animId) : nullptr;
}

void ABDownloader::DownloadAssetBundleFromManifest(std::string abLocationPath, std::string mainManifestABName,
                                                   std::string abName, bool cacheToMemory,
                                                   ArchiveProgress onProgressUpdate,
                                                   ArchiveCompletion onCompleteCallback) {
    StartRoutine(DownloadAssetBundleManifest(std::move(abLocationPath), std::move(mainManifestABName),
                                             std::move(abName), cacheToMemory, std::move(onProgressUpdate),
                                             std::move(onCompleteCallback)));
}

// Awaits two downloads in turn: the manifest, which yields the hash, then the archive under that
// hash. The early exits hand back the archive name as the caller spelled it, while
// DownloadAssetBundleCo hands back the lower-case one.
Routine ABDownloader::DownloadAssetBundleManifest(std::string abLocationPath, std::string mainManifestABName,
                                                  std::string abName, bool cacheToMemory,
                                                  ArchiveProgress onProgressUpdate,
                                                  ArchiveCompletion onCompleteCallback) {
    if (!IsSafeName(mainManifestABName) || !IsSafeName(Lower(abName))) {
        Log::Warning("Refused the archive name \"" + abName + "\"");
        if (onCompleteCallback) onCompleteCallback(abName, nullptr);
        co_return;
    }
    auto request = Archives().Download(Combine({abLocationPath, mainManifestABName}));
    co_await request;
    const auto manifest = request->Archive();
    if (!manifest || !manifest->HasManifest()) {
        Log::Warning("No platform manifest at " + abLocationPath);
        if (onCompleteCallback) onCompleteCallback(abName, nullptr);
        co_return;
    }
    const auto entry = manifest->GetManifestEntry(abName);
    // An archive that the manifest does not list is still requested, under a fixed 32-character
    // hash.
    const std::string hash = entry ? entry->hash : std::string(32, '0');
    // The hash has been copied into a string by now, so the manifest can be unloaded before the
    // second download begins.
    manifest->Unload(true);
    co_await DownloadAssetBundleCo(abLocationPath, abName, hash, 0, cacheToMemory, std::move(onProgressUpdate),
                                   std::move(onCompleteCallback));
}

Routine ABDownloader::DownloadAssetBundleCo(std::string abLocationPath, std::string abName, std::string abHash,
                                            uint32_t abCRC, bool cacheToMemory, ArchiveProgress onProgressUpdate,
                                            ArchiveCompletion onCompleteCallback) {
    const std::string name = Lower(abName);
    // Captures parameters and locals of this routine by reference, so it must not be handed to
    // anything that could outlive the routine.
    const auto complete = [&onCompleteCallback, &name](std::shared_ptr<AssetArchive> archive) {
        if (onCompleteCallback) onCompleteCallback(name, std::move(archive));
    };
    if (!IsSafeName(name)) {
        Log::Warning("Refused the archive name \"" + abName + "\"");
        complete(nullptr);
        co_return;
    }
    // Matched by name alone: an archive in memory is returned even when the caller asks for
    // another hash or CRC. A new version is thus picked up after the old one has been unloaded
    // from the asset system.
    if (auto held = Assets().GetAssetBundle(name)) {
        complete(held);
        co_return;
    }

    const std::string url = Combine({abLocationPath, name});
    std::shared_ptr<ArchiveRequest> request;
    if (bypassCacheAndRedownload || (abHash.empty() && abCRC == 0)) {
        request = Archives().Download(url);
    } else {
        // From here on the hash holds the version key, which the clean-up below needs to tell the
        // new entry from older ones. Hash "9f" with CRC 77 becomes "77"; with CRC 0 it stays "9f".
        abHash = VersionKey(abHash, abCRC);
        request = Archives().Download(url, name, abHash, abCRC);
    }
    // With a progress callback the request is polled frame by frame, starting from a reported 0;
    // without one the routine simply awaits it.
    if (onProgressUpdate) {
        onProgressUpdate(0);
        while (!request->IsDone()) {
            co_await NextFrame();
            onProgressUpdate(request->Progress());
        }
    } else {
        co_await request;
    }

    auto archive = request->Archive();
    if (!archive) {
        Log::Warning("Archive " + name + " did not arrive: " + request->ErrorText());
        complete(nullptr);
        co_return;
    }
    // Stored before the completion runs, so that the callback can already find the archive in the
    // asset system.
    if (cacheToMemory) Assets().AddABToMemoryCache(name, archive);
    // Older versions go after the new one has arrived, so a failed download leaves them in the
    // disk cache. Skipped for downloads that went past that cache.
    if (!abHash.empty() && !bypassCacheAndRedownload) Archives().CurrentCache().RemoveOtherVersions(name, abHash);
    complete(archive);
    // An archive that is not kept in memory lives until its callback returns, so the callback must
    // take what it needs from it at once. The test allows for a callback that has unloaded the
    // archive itself.
    if (!cacheToMemory && archive->IsLoaded()) archive->Unload(true);
}

void ABDownloader::DownloadAssetBundle(std::string abLocationPath, std::string abName, bool cacheToMemory,
                                       ArchiveCompletion onCompleteCallback, ArchiveProgress onProgressUpdate) {
    // The empty hash together with CRC 0 is what selects the unversioned download.
    StartRoutine(DownloadAssetBundleCo(std::move(abLocationPath), std::move(abName), "", 0, cacheToMemory,
                                       std::move(onProgressUpdate), std::move(onCompleteCallback)));
}

void ABDownloader::DownloadAssetBundle(const AssetBundleInfo& abInfo, bool cacheToMemory,
                                       ArchiveCompletion onCompleteCallback) {
    StartRoutine(DownloadAssetBundleCo(GetAnimationAssetBundleLocationFolder(), abInfo.abName, abInfo.abHash,
                                       abInfo.abCrc, cacheToMemory, {}, std::move(onCompleteCallback)));
}

// The version is read from the app configuration on each call, so the configuration should be
// installed before animations are requested.
std::string ABDownloader::GetAnimationAssetBundleLocationFolder() const {
    return ABPaths::AnimationFolder(assetsLocation, CatalogueAppConfigManager::GetAnimationsVersion());
}

// Expects the lower-case name and the key from VersionKey, since entries are stored under those;
// the raw hash of an archive that has a CRC would not be found.
bool ABDownloader::IsAssetBundleCached(const std::string& abName, const std::string& abHash) const {
    return !abHash.empty() && Archives().CurrentCache().Contains(abName, abHash);
}

bool ABDownloader::IsAnimationNotAvailableOnServer(const std::string& animId) const {
    return std::ranges::find(animationsNotAvailableOnServer, animId) != animationsNotAvailableOnServer.end();
}

// Keeps the list free of duplicates, however often the same id fails.
void ABDownloader::AddNotAvailableOnServerAnimation(const std::string& animId) {
    if (!IsAnimationNotAvailableOnServer(animId)) animationsNotAvailableOnServer.push_back(animId);
}

}  // namespace KIVO::Catalog
