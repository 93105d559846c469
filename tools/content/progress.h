#pragma once

#include <functional>
#include <string_view>

namespace KIVO::Content {

/// Is told of each step of a long job as the step begins.
using Progress = std::function<void(std::string_view step)>;

/// Writes the step as a line to standard output.
void PrintProgress(std::string_view step);

}  // namespace KIVO::Content
