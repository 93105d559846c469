#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace KIVO {

/// The file's bytes. Throws `IOException`.
std::string ReadFile(const std::filesystem::path& file);
/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryReadFile(const std::filesystem::path& file);

/// Writes beside `file`, syncs and renames, so that a crash or a full disk leaves either the old content or the new.
/// Makes the missing folders. Throws `IOException`.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
/// Removes the partial copies of `file` that writers which died in `WriteFileAtomically` left beside it. Those of
/// living processes stay. Never throws.
void RemoveLeftoversOf(const std::filesystem::path& file);
/// Makes the file and its folders when they are missing. Throws `IOException`.
void AppendToFile(const std::filesystem::path& file, std::string_view bytes);
/// Whether there was a file to remove. Never throws.
bool RemoveFile(const std::filesystem::path& file);

/// Whether a name from outside can be joined to a folder and stay in it: one component, neither "." nor "..",
/// without slashes of either kind or control characters, and short enough for the file system.
bool IsSafeFileName(std::string_view name);
/// Whether every "/"-separated component is a safe file name.
bool IsSafeRelativePath(std::string_view path);

}  // namespace KIVO
