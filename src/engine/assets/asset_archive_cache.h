#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace KIVO {

/// Downloaded asset archives on disk, by name and version: folder/name/version/name. Names and versions are single
/// safe file names, so none can reach outside the folder; an unsafe one finds nothing and stores nothing. Each archive
/// is written whole or not at all. Any thread, as long as one name is handled by one thread at a time.
class AssetArchiveCache {
public:
    explicit AssetArchiveCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    /// Empty when the name or version is unsafe.
    std::filesystem::path PathOf(std::string_view name, std::string_view version) const;

    bool Contains(std::string_view name, std::string_view version) const;
    /// The stored bytes. With a CRC other than 0 they must match it: a file that does not is removed, logged once,
    /// and reported as missing.
    std::optional<std::string> Read(std::string_view name, std::string_view version, uint32_t crc = 0) const;
    /// False, with one log line, for an unsafe key, bytes that do not match a CRC other than 0, or a failed write.
    bool Store(std::string_view name, std::string_view version, std::string_view bytes, uint32_t crc = 0) const;
    /// Removes every version of `name` but `keep`.
    void RemoveOtherVersions(std::string_view name, std::string_view keep) const;

    /// Bytes of every file below the folder.
    uint64_t SpaceOccupied() const;
    /// Removes everything below the folder, and leaves the folder.
    void Clear() const;

private:
    std::filesystem::path _folder;
};

}  // namespace KIVO
