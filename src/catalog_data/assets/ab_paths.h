#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace KIVO::Catalog {

/// Where every download of the asset pipeline comes from. Stored as a 32-bit integer; the values are fixed.
enum class AssetLocation : int32_t {
    StreamingAssets = 0,  ///< the app's packaged-data folder
    WebDev = 1,
    WebQA = 2,
    WebLive = 3,
};

/// Fixed names of downloads and downloaded catalogue files. The three base URLs are settings, installed at start
/// with `SetBaseUrls`; each ends in "/".
struct ABPaths {
    static inline const std::string remoteABFolder = "assetbundles";
    static inline const std::string remoteAnimationsLocation = "animations";
    static inline const std::string remoteCatalogsLocation = "catalogs";
    static inline const std::string downloadedCatalogsLocation = "downloadedcatalogs";
    static inline const std::string assetbundlesCacheFolder = "assetbundlescache";
    static inline const std::string offlineAnimationsFolder = "OfflineAnimationsPrefabs";

    /// For the running engine; empty until set.
    static void SetBaseUrls(std::string dev, std::string qa, std::string live);
    /// The packaged-data folder that `StreamingAssets` reads; empty until set.
    static void SetPackagedDataFolder(std::filesystem::path folder);

    static std::string AssetsBaseUrl(AssetLocation location);
    static std::string_view PlatformFolder() { return "android"; }
    static std::string AnimABName(std::string_view animId) { return "a" + std::string(animId); }
    static std::string MeshABName(std::string_view meshId) { return "m" + std::string(meshId); }
    static std::string MeshVariantName(std::string_view meshId, std::string_view variant);
    static std::string VersionName(int version) { return "version" + std::to_string(version); }
    /// The persistent-data folder's "downloadedcatalogs".
    static std::filesystem::path GetCatalogLocalStoragePath();

    /// B/assetbundles/animations/version{v}/android
    static std::string AnimationFolder(AssetLocation location, int animationsVersion);
    /// B/assetbundles/catalogs/{year}/version{v}/android
    static std::string CatalogFolder(AssetLocation location, std::string_view year, int catalogsVersion);
};

/// File names and name formats shared with the asset-processing tools. Built values join their pieces with `Combine`.
struct AssetPath {
    static inline const std::string basePath = "Assets/KIVOAssetProcessorResources";
    static inline const std::string inPath = basePath + "/IN";
    static inline const std::string inAnimPath = inPath + "/Animations";
    static inline const std::string inStaticModelsPath = inPath + "/StaticModels";
    static inline const std::string resCommonColoredMaterialsFolder = "CommonColoredMaterials";
    static inline const std::string resMaterialsPath = inPath + "/" + resCommonColoredMaterialsFolder;
    static inline const std::string resDefaultMaterialPath = resMaterialsPath + "/Default.mat";
    static inline const std::string resDefaultTransparentMaterialPath = resMaterialsPath + "/DefaultTransparent.mat";
    static inline const std::string catalogsYearFolder = "2020_2hy";
    static inline const std::string inCatalogsPath = inPath + "/Catalogs/" + catalogsYearFolder;
    static inline const std::string outFolder = "OUT";
    static inline const std::string outPath = basePath + "/" + outFolder;
    static inline const std::string outModels = outPath + "/Models";
    static inline const std::string resGeomPath = outPath + "/Geometry";
    static inline const std::string platformAndroidFolder = "android";
    static inline const std::string platformiOSFolder = "ios";
    static inline const std::string outABFolder = "assetbundles";
    static inline const std::string outAnimationsFolder = "animations";
    static inline const std::string outCatalogsFolder = "catalogs";
    static inline const std::string outCatalogsYearFolder = "2020";
    static inline const std::string outABAnimationsPath = outPath + "/" + outABFolder + "/" + outAnimationsFolder;
    static inline const std::string outABCatalogsPath = outPath + "/" + outABFolder + "/" + outCatalogsFolder;
    static inline const std::string outABCatalogsYearPath = outABCatalogsPath + "/" + outCatalogsYearFolder;
    static inline const std::string outABAnimationsAndroid = outABAnimationsPath + "/" + platformAndroidFolder;
    static inline const std::string outABAnimationsiOS = outABAnimationsPath + "/" + platformiOSFolder;
    static inline const std::string outABCatalogsAndroid = outABCatalogsYearPath + "/" + platformAndroidFolder;
    static inline const std::string outABCatalogsiOS = outABCatalogsYearPath + "/" + platformiOSFolder;
    static inline const std::string downloadABAnimationsFolder = "animations";
    static inline const std::string downloadABCatalogsFolder = "catalogs";
    static inline const std::string webDevBucketFolder = "webdev~";
    static inline const std::string webQABucketFolder = "webqa~";
    static inline const std::string webLiveBucketFolder = "weblive~";
    static inline const std::string meshABFormat = "m{0}";
    static inline const std::string animABFormat = "a{0}";
    static inline const std::string versionFormat = "version{0}";
    static inline const std::string commonAB = "common";
    static inline const std::string animDescriptorExtension = ".json";
    static inline const std::string allAnimationsListName = "allanimations.txt";
    static inline const std::string appConfigFilename = "app_config_v7.json";

    static void EnsureDirectoryExists(const std::string& directory);
    /// Slashes turned forward; a path below the app's data folder becomes "Assets/" + the rest.
    static std::string ToProjectPath(const std::string& path);
    /// "Assets/" + the text after the data folder's length, unchecked.
    static std::string AbsoluteToProjectPath(const std::string& absolutePath);
    /// The data folder + the text after "Assets".
    static std::string ProjectToAbsolutePath(const std::string& projectPath);
    static bool AssetIsFbxFile(std::string_view assetPath) { return EndsWithIgnoringCase(assetPath, ".fbx"); }
    static bool AssetIsTexture(std::string_view path) { return EndsWithIgnoringCase(path, ".png"); }
    /// Templates of this engine are ".glb" files.
    static bool AssetIsPrefab(std::string_view path) { return EndsWithIgnoringCase(path, ".glb"); }
    static bool AssetIsAudioFile(std::string_view assetPath) { return EndsWithIgnoringCase(assetPath, ".ogg"); }
    static bool AssetIsInAnimFolder(std::string_view assetPath) { return assetPath.starts_with(inAnimPath); }
    static bool AssetIsInFolder(std::string_view assetPath, std::string_view folderPath) {
        return assetPath.starts_with(folderPath);
    }
    static bool AssetIsInStaticModelsFolder(std::string_view assetPath) {
        return assetPath.starts_with(inStaticModelsPath);
    }
    static bool AssetIsInModelFolder(std::string_view assetPath) { return assetPath.starts_with(outModels); }
    static bool PathIsAModelFolder(const std::string& path);
    /// The last element without its extension when that is a signed 32-bit decimal number; otherwise "".
    static std::string GetModelIdFromPath(const std::string& modelFolderPath);

private:
    static bool EndsWithIgnoringCase(std::string_view text, std::string_view end);
    /// The app's data folder, with forward slashes: where the asset-processing tools work.
    static std::string DataPath();
};

/// Joins path or URL pieces with "/" where neither side has one; nothing else is normalised.
std::string Combine(std::initializer_list<std::string_view> pieces);

/// Whether a name that came from a server or a stored index can be used as one element of a path or URL: no
/// separator, no "." or "..", nothing that could lead out of the folder it is meant for.
bool IsSafeName(std::string_view name);

}  // namespace KIVO::Catalog
