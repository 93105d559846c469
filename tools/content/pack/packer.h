#pragma once

#include <filesystem>

#include "content/progress.h"
#include "engine/assets/gltf_model.h"

namespace KIVO::Content {

/// Packs a source folder (see docs/formats.md) into the tree that the asset service serves: the app configuration,
/// the animation descriptors, the animation, common and mesh archives, the platform manifests, the catalogue archives
/// and JSON, and the pictures and records of the search service. The same source always gives the same bytes.
/// Throws `FormatException` naming the file and the fault when the source is wrong; then nothing of the tree is
/// replaced.
void Pack(const std::filesystem::path& source, const std::filesystem::path& out, const Progress& progress);

/// An asset archive named `name` holding one template of that name which carries its meshes, unlike the animation
/// archives whose templates name meshes of other archives: each node's mesh colour goes into its extras.
std::string TemplateArchive(const std::string& name, GltfModel model);

/// The version hash of an archive: the first 16 bytes of its SHA-256, as 32 hexadecimal digits.
std::string ArchiveHash(std::string_view bytes);

}  // namespace KIVO::Content
