/*
 * Turns a type and a path into a function that yields the resource. The lookup happens at once in
 * the caller's thread; only the reading is left to the returned function, which LoadAsync can run
 * on another.
 */
#include "engine/resources.h"

#include <algorithm>

#include "base/log.h"
#include "base/paths.h"

namespace KIVO {

ResourceLibrary::ResourceLibrary() : folders{PackagedDataFolder(), PackagedDataFolder().parent_path() / "resources"} {}

std::filesystem::path ResourceLibrary::FindFile(const std::string& path, const std::string& extension) const {
    const std::filesystem::path relative = path + extension;
    // Refuses a ".." anywhere, even in a path that would end up inside the folders.
    const bool climbs = std::ranges::find(relative, "..") != relative.end();
    if (climbs || relative.is_absolute() || path.find('\0') != std::string::npos) return {};
    for (const auto& folder : folders) {
        // With an error code, a folder that cannot be looked into counts as a miss instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(folder / relative, ignored)) return folder / relative;
    }
    return {};
}

// A registered resource wins over a file. Extensions are tried in sorted order, ".jpg" before
// ".png", and the first file found decides: if its loader fails, no other is tried.
std::function<std::shared_ptr<void>()> ResourceLibrary::Reader(std::type_index type, const std::string& path) const {
    if (const auto found = _registered.find({type, path}); found != _registered.end()) {
        return [resource = found->second] { return resource; };
    }
    if (const auto loaders = _loaders.find(type); loaders != _loaders.end()) {
        for (const auto& [extension, loader] : loaders->second) {
            const std::filesystem::path file = FindFile(path, extension);
            if (file.empty()) continue;
            // Captures copies, so the function needs nothing from the library when it runs later.
            return [file, loader]() -> std::shared_ptr<void> {
                try {
                    return loader(file);
                } catch (const std::exception& error) {
                    Log::Error("Cannot read " + file.string() + ": " + error.what());
                    return nullptr;
                }
            };
        }
    }
    return [] { return nullptr; };
}

}  // namespace KIVO
