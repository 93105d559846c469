#pragma once

#include <filesystem>

#include "content/progress.h"

namespace KIVO::Content {

/// Writes the demo catalogue's source folder, which `kivo-content pack` takes: "catalogue.json", the models, sounds,
/// pictures and pages. With a `screens` folder it also writes a contact sheet of the models and a spread there.
void WriteDemoSource(const std::filesystem::path& folder, const std::filesystem::path& screens,
                     const Progress& progress);

}  // namespace KIVO::Content
