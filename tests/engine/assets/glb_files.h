#pragma once

#include <string>
#include <string_view>

namespace KIVO::Testing {

/// A binary glTF of `json`, with `bin` as its buffer.
std::string Glb(std::string_view json, std::string_view bin = {});

/// The buffer of `TriangleGltf`: three positions (0,0,0), (1,0,0), (0,1,0), then the indices 0, 1, 2 as bytes, then
/// two times and two translations for a clip.
std::string TriangleBuffer();
/// A root "body" with a child "wheel" that shows a triangle, and a clip "build" that moves the wheel. `extra` is
/// appended to the top object, where it adds or replaces members; `nodes` replaces the node list when given.
std::string TriangleGltf(std::string_view nodes = {}, std::string_view extra = {});

}  // namespace KIVO::Testing
