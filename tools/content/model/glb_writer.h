#pragma once

#include <string>

#include "engine/assets/gltf_model.h"

namespace KIVO::Content {

/// A binary glTF of `model`, which is in the engine's space: it is mirrored back in x, as the engine mirrors it on
/// loading. The same model always gives the same bytes.
std::string WriteGlb(const GltfModel& model);

}  // namespace KIVO::Content
