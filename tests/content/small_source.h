#pragma once

#include <filesystem>
#include <string>

namespace KIVO::Testing {

/// Writes a source folder for `kivo-content pack`: products 1 (a tower that builds itself, with a sound) and 2 (a
/// static wall of the same blocks), theme "bricks", and catalogue xx-yy of one page that shows both.
void WriteSmallSource(const std::filesystem::path& folder);

/// The name the packer gives the catalogue, and the folders it writes to.
inline const std::string SMALL_CATALOGUE = "2030_1hy_xx-yy";
inline const std::string SMALL_ANIMATIONS = "assetbundles/animations/version3/android/";
inline const std::string SMALL_CATALOGS = "assetbundles/catalogs/2030/version2/android/";

}  // namespace KIVO::Testing
