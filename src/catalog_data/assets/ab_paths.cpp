/*
 * Builds the URLs and file paths the catalogue uses and checks names before they become part of
 * one. The base URLs and the packaged folder are set from outside and kept in one engine-local
 * record, so until they are set the folder functions give paths without a base. Combine joins the
 * pieces for nearly all of them, and the AssetPath functions translate between absolute paths and
 * paths that begin with "Assets".
 */
#include "catalog_data/assets/ab_paths.h"

#include <algorithm>
#include <cstdint>

#include "base/files.h"
#include "engine/engine.h"
#include "engine/engine_local.h"

namespace KIVO::Catalog {
namespace {

struct BaseUrls {
    std::string assetsWebDev, assetsWebQA, assetsWebLive;  /// each ends in "/"
    std::filesystem::path packaged;
};

BaseUrls& Urls() {
    return EngineLocal<BaseUrls>();
}

}  // namespace

void ABPaths::SetBaseUrls(std::string dev, std::string qa, std::string live) {
    Urls().assetsWebDev = std::move(dev);
    Urls().assetsWebQA = std::move(qa);
    Urls().assetsWebLive = std::move(live);
}

void ABPaths::SetPackagedDataFolder(std::filesystem::path folder) {
    Urls().packaged = std::move(folder);
}

std::string ABPaths::AssetsBaseUrl(AssetLocation location) {
    switch (location) {
        case AssetLocation::WebDev: return Urls().assetsWebDev;
        case AssetLocation::WebQA: return Urls().assetsWebQA;
        case AssetLocation::WebLive: return Urls().assetsWebLive;
        // The desktop reads the packaged folder as it is, as a development build does.
        case AssetLocation::StreamingAssets: return Urls().packaged.empty() ? "" : Urls().packaged.string();
    }
    // Reached just for a value outside the enumeration.
    return "";
}

std::string ABPaths::MeshVariantName(std::string_view meshId, std::string_view variant) {
    return std::string(meshId) + "_" + std::string(variant);
}

std::filesystem::path ABPaths::GetCatalogLocalStoragePath() {
    return Engine::Current().DataFolder() / downloadedCatalogsLocation;
}

std::string ABPaths::AnimationFolder(AssetLocation location, int animationsVersion) {
    return Combine({AssetsBaseUrl(location), remoteABFolder, remoteAnimationsLocation, VersionName(animationsVersion),
                    PlatformFolder()});
}

std::string ABPaths::CatalogFolder(AssetLocation location, std::string_view year, int catalogsVersion) {
    return Combine({AssetsBaseUrl(location), remoteABFolder, remoteCatalogsLocation, year, VersionName(catalogsVersion),
                    PlatformFolder()});
}

std::string Combine(std::initializer_list<std::string_view> pieces) {
    std::string result;
    for (std::string_view piece : pieces) {
        // Adds a slash only where neither side has one: "a/", "b", "", "/c" give "a/b/c". Double
        // slashes are not merged, so "a/" and "/b" give "a//b".
        if (!result.empty() && !piece.empty() && piece.front() != '/' && result.back() != '/') result += '/';
        if (!result.empty() && piece.empty()) continue;
        result += piece;
    }
    return result;
}

void AssetPath::EnsureDirectoryExists(const std::string& directory) {
    // This overload throws when the directory cannot be made; one that exists already is no error.
    std::filesystem::create_directories(directory);
}

// Lowers the text but not the ending, which must therefore be given in lower case: "Map.JSON" ends
// with ".json" but not with ".JSON".
bool AssetPath::EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    // Also keeps the unsigned subtraction below from wrapping round.
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

std::string AssetPath::DataPath() {
    std::string path = Engine::Current().DataFolder().generic_string();
    return path;
}

namespace {

std::string ForwardSlashes(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

}  // namespace

// With the data folder "/d/app", the path "/d/app/m/x" becomes "Assets/m/x". A path that does not
// start with the data folder comes back with its slashes turned and nothing else changed.
std::string AssetPath::ToProjectPath(const std::string& path) {
    const std::string converted = ForwardSlashes(path);
    const std::string data = DataPath();
    if (!data.empty() && converted.starts_with(data)) return Combine({"Assets", converted.substr(data.size())});
    return converted;
}

std::string AssetPath::AbsoluteToProjectPath(const std::string& absolutePath) {
    const std::string converted = ForwardSlashes(absolutePath);
    // Cuts by length without comparing, so the caller must pass a path inside the data folder. The
    // minimum keeps substr from throwing on a shorter path.
    const size_t n = std::min(converted.size(), DataPath().size());
    return Combine({"Assets", std::string_view(converted).substr(n)});
}

std::string AssetPath::ProjectToAbsolutePath(const std::string& projectPath) {
    const std::string converted = ForwardSlashes(projectPath);
    // Drops six characters, the length of "Assets", without checking them: "Assets/m/x" becomes
    // the data folder plus "/m/x". A shorter path yields the data folder alone.
    return Combine({DataPath(), std::string_view(converted).substr(std::min<size_t>(6, converted.size()))});
}

bool AssetPath::PathIsAModelFolder(const std::string& path) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    return path.starts_with(outModels) && std::filesystem::is_directory(path, error);
}

std::string AssetPath::GetModelIdFromPath(const std::string& modelFolderPath) {
    const std::string stem = std::filesystem::path(modelFolderPath).stem().string();
    // Eleven characters are enough for "-2147483648", the longest 32-bit number, and few enough
    // that stoll below cannot overflow. A path ending in a slash has an empty stem and gives "".
    if (stem.empty() || stem.size() > 11) return "";
    size_t start = stem[0] == '-' || stem[0] == '+' ? 1 : 0;
    if (start == stem.size()) return "";
    for (size_t i = start; i < stem.size(); ++i)
        if (stem[i] < '0' || stem[i] > '9') return "";
    const long long number = std::stoll(stem);
    if (number < INT32_MIN || number > INT32_MAX) return "";
    // The text is returned as written, not normalised: "models/007" gives "007".
    return stem;
}

bool IsSafeName(std::string_view name) {
    // These three have a meaning of their own in a URL: they start a query, a fragment or an
    // escape, so a name holding one could address something else.
    return IsSafeFileName(name) && name.find('?') == std::string_view::npos &&
           name.find('#') == std::string_view::npos && name.find('%') == std::string_view::npos;
}

}  // namespace KIVO::Catalog
