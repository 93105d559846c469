#pragma once

#include <cstdint>
#include <string_view>

namespace KIVO::Catalog {

/// The stages of loading a model that report their progress, each as a fraction from 0 to 1. Stored as a 32-bit
/// integer; the values are fixed. The animation system knows this type as `AnimationSystem::AnimationSystemComponent`.
enum class LoadStage : int32_t {
    ModelLoader = 0,
    AnimationLoader = 1,
    PostProcessor = 2,
    AssetCache = 3,
};

/// The member's name, for the log.
std::string_view ToString(LoadStage stage);

}  // namespace KIVO::Catalog
