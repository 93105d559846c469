#pragma once

#include <filesystem>
#include <vector>

namespace KIVO::Content {

/// A PDF of the page pictures, one A4 page each, for printing the catalogue to point the camera at.
void WritePrintableCatalogue(const std::vector<std::filesystem::path>& pages, const std::filesystem::path& file);

}  // namespace KIVO::Content
