#pragma once

#include <filesystem>
#include <vector>

#include "content/demo/demo_models.h"

namespace KIVO::Content {

/// A PNG of every product's model with its number and title, in a grid.
void WriteContactSheet(const std::vector<DemoProduct>& products, const std::filesystem::path& file);

}  // namespace KIVO::Content
