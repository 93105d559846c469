#pragma once

#include <filesystem>

namespace KIVO::Core::Utilities::ApplicationPaths {

/// The folder, under the persistent data folder, of the configuration cache files.
inline constexpr const char* CONFIGS_CACHE_DIRECTORY = "KIVO_SDK_Cache";

/// The running engine's cache folder, made when missing. Throws `std::filesystem::filesystem_error`.
std::filesystem::path GetCachedConfigsPaths();

}  // namespace KIVO::Core::Utilities::ApplicationPaths
