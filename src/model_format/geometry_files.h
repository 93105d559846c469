#pragma once

#include <filesystem>
#include <memory>

namespace KIVO {
class Template;
class Texture;
}  // namespace KIVO

namespace KIVO::PIXOM {

/// Lets the packaged resources read geometry templates from ".glb" files (the first mesh, on a glossy white
/// material) and textures from ".png" files, each named by its file's name. Safe to call again.
void UsePackagedGeometryFiles();

/// The first mesh of a glTF binary file, mirrored in x into the engine's frame, as a template of one object.
/// Throws `FormatException` for a file it cannot use. Safe on any thread.
std::shared_ptr<Template> ReadGeometryFile(const std::filesystem::path& file);
/// Null for a damaged picture. Safe on any thread.
std::shared_ptr<Texture> ReadDecorationFile(const std::filesystem::path& file);

}  // namespace KIVO::PIXOM
