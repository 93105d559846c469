#pragma once

#include <filesystem>
#include <memory>

namespace KIVO {
class Template;
}

namespace KIVO::Animation {

/// Reads a packaged file without an extension as an asset archive and hands out its template of the file's name:
/// "OfflineAnimationsPrefabs/1001_Phone/1001_Phone" holds the template "1001_Phone", meshes and colours inside.
/// Null when the archive holds no such template; throws when the file is no archive. Runs on any thread.
std::shared_ptr<Template> ReadPackagedTemplateArchive(const std::filesystem::path& file);

/// Lets `Resources()` load templates from such files. Idempotent.
void UsePackagedTemplateArchives();

}  // namespace KIVO::Animation
