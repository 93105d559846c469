#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/engine_local.h"

namespace KIVO {

/// A resource that is being read off the main thread. A routine can `co_await` the pointer to it.
template <class T>
class ResourceRequest {
public:
    explicit ResourceRequest(std::shared_future<std::shared_ptr<void>> result) : _result(std::move(result)) {}

    bool IsDone() const { return _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    /// Null until it is done, and when there is no such resource.
    std::shared_ptr<T> Asset() const { return IsDone() ? std::static_pointer_cast<T>(_result.get()) : nullptr; }

private:
    std::shared_future<std::shared_ptr<void>> _result;
};

/// The packaged resources, by type and path: things registered by code, and files that a loader reads. The path of
/// a file is relative to one of `folders` and has no extension.
class ResourceLibrary {
public:
    /// Reads a file, on any thread. It throws or returns null when the file is no good.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

    ResourceLibrary();

    template <class T>
    void Register(const std::string& path, std::shared_ptr<T> resource) {
        _registered[{typeid(T), path}] = std::move(resource);
    }

    /// `extension` includes its dot.
    template <class T>
    void SetLoader(const std::string& extension, Loader<T> loader) {
        _loaders[typeid(T)][extension] = std::move(loader);
    }

    /// Null when there is none. A file is read anew by each call.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) const {
        return std::static_pointer_cast<T>(Reader(typeid(T), path)());
    }

    template <class T>
    std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) const {
        return std::make_shared<ResourceRequest<T>>(std::async(std::launch::async, Reader(typeid(T), path)));
    }

    /// The first file at `path` + `extension`, or an empty path. A path that leads out of the folders finds nothing.
    std::filesystem::path FindFile(const std::string& path, const std::string& extension) const;

    /// Searched in order: the packaged data, then `resources` beside it, which holds what the build makes.
    std::vector<std::filesystem::path> folders;

private:
    std::function<std::shared_ptr<void>()> Reader(std::type_index type, const std::string& path) const;

    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _registered;
    std::map<std::type_index, std::map<std::string, Loader<void>>> _loaders;
};

inline ResourceLibrary& Resources() {
    return EngineLocal<ResourceLibrary>();
}

}  // namespace KIVO
