#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/demo/demo_models.h"

namespace KIVO::Content {

/// A PNG of every product's model with its number and title, in a grid. `photos` holds a PNG of each product on
/// white, where there is one; the others are sketched.
void WriteContactSheet(const std::vector<DemoProduct>& products, const std::map<std::string, std::string>& photos,
                       const std::filesystem::path& file);

}  // namespace KIVO::Content
