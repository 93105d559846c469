/*
 * Keeps downloaded archives as files, one for each name and version. Contains, Read and Store all
 * take their file from PathOf, whose empty path means a refused name or version;
 * RemoveOtherVersions builds its own path and so repeats the check on the name. The CRC is tested
 * before a write and again after a read, and a CRC of 0 skips the test. The folder is the only
 * state, so copies of the object work on the same files.
 */
#include "engine/assets/asset_archive_cache.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/log.h"

namespace KIVO {

std::filesystem::path AssetArchiveCache::PathOf(std::string_view name, std::string_view version) const {
    if (!IsSafeFileName(name) || !IsSafeFileName(version)) return {};
    // The name serves as folder and as file: "town" in version "7" is stored as town/7/town below
    // the cache folder.
    return _folder / std::string(name) / std::string(version) / std::string(name);
}

bool AssetArchiveCache::Contains(std::string_view name, std::string_view version) const {
    const auto path = PathOf(name, version);
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

std::optional<std::string> AssetArchiveCache::Read(std::string_view name, std::string_view version,
                                                   uint32_t crc) const {
    const auto path = PathOf(name, version);
    if (path.empty()) return std::nullopt;
    auto bytes = TryReadFile(path);
    // A file that cannot be read comes back as nothing and stays in place; only bytes that were
    // read and disagree with the CRC cost the file.
    if (bytes && crc != 0 && Crc32(*bytes) != crc) {
        Log::Warning("The cached archive " + std::string(name) + " version " + std::string(version) +
                     " does not match its CRC and is removed");
        RemoveFile(path);
        return std::nullopt;
    }
    return bytes;
}

bool AssetArchiveCache::Store(std::string_view name, std::string_view version, std::string_view bytes,
                              uint32_t crc) const {
    const auto path = PathOf(name, version);
    if (path.empty()) {
        Log::Error("The archive name \"" + std::string(name) + "\" or version \"" + std::string(version) +
                   "\" is not safe to store");
        return false;
    }
    if (crc != 0 && Crc32(bytes) != crc) {
        Log::Error("The archive " + std::string(name) + " does not match its CRC " + std::to_string(crc) +
                   " and is not stored");
        return false;
    }
    try {
        // A failed write arrives as an exception and leaves as false.
        WriteFileAtomically(path, bytes);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Cannot store the archive " + std::string(name) + ": " + error.what());
        return false;
    }
}

void AssetArchiveCache::RemoveOtherVersions(std::string_view name, std::string_view keep) const {
    if (!IsSafeFileName(name)) return;
    std::error_code error;
    // A name with no folder yet gives an iterator that is already at its end, so nothing is
    // removed.
    for (const auto& version : std::filesystem::directory_iterator(_folder / std::string(name), error)) {
        if (version.path().filename() != keep) std::filesystem::remove_all(version.path(), error);
    }
}

uint64_t AssetArchiveCache::SpaceOccupied() const {
    uint64_t total = 0;
    std::error_code error;
    // A cache folder that does not exist counts as 0 bytes, for the same reason.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder, error)) {
        if (entry.is_regular_file(error)) total += entry.file_size(error);
    }
    return total;
}

void AssetArchiveCache::Clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error))
        std::filesystem::remove_all(entry.path(), error);
}

}  // namespace KIVO
