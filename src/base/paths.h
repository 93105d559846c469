#pragma once

#include <filesystem>

namespace KIVO {

/// The folder that holds the running program.
std::filesystem::path ProgramFolder();

/// The packaged data: `assets`, beside the program's folder.
std::filesystem::path PackagedDataFolder();

}  // namespace KIVO
