/*
 * Locates the configuration cache folder under the engine's data folder and makes sure it exists
 * before returning it.
 */
#include "core/io/application_paths.h"

#include "engine/engine.h"

namespace KIVO::Core::Utilities::ApplicationPaths {

std::filesystem::path GetCachedConfigsPaths() {
    const auto folder = Engine::Current().DataFolder() / CONFIGS_CACHE_DIRECTORY;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace KIVO::Core::Utilities::ApplicationPaths
