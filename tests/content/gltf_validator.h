#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace KIVO::Testing {

/// What the reference glTF validator says of one file.
struct ValidatorReport {
    int errors = 0, warnings = 0;
    std::vector<std::string> messages;  ///< of the errors and warnings, the first few
};

/// Runs the reference validator over every .glb of `folder`, by file name.
std::map<std::string, ValidatorReport> Validate(const std::filesystem::path& folder);

/// Writes every .glb inside the asset archives of a packed tree into `folder`, named after archive and entry.
void ExtractGlbs(const std::filesystem::path& tree, const std::filesystem::path& folder);

/// Turns every glTF file below `source` into a binary glTF of its own in `folder`, named after its path.
void ConvertToGlb(const std::filesystem::path& source, const std::filesystem::path& folder);

/// Brings a glTF 1.0 file, with the files that it names beside it, to one binary glTF 2.0 file `glb`, by the standard
/// converter that the tests install beside the validator. Its old materials become base colours and pictures.
void UpgradeToGlb(const std::filesystem::path& gltf, const std::filesystem::path& glb);

}  // namespace KIVO::Testing
