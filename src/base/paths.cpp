/*
 * Finds the packaged data from the executable's location through Linux's `/proc`, whatever the
 * working directory: `/x/bin/app` gives `/x/assets`.
 */
#include "base/paths.h"

namespace KIVO {

std::filesystem::path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path PackagedDataFolder() {
    return ProgramFolder().parent_path() / "assets";
}

}  // namespace KIVO
