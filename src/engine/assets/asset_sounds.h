#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/engine_local.h"

namespace KIVO {

class SceneObject;

/// How the sounds that a template's clips cue are heard. The audio layer sets `play`; until then a cue is silent.
/// `bytes` are the sound's Ogg or WAV bytes as the archive holds them, and stay the same for one sound.
struct AssetSoundPlayer {
    std::function<void(SceneObject& animated, const std::string& name, std::string_view bytes)> play;
};

inline AssetSoundPlayer& AssetSounds() {
    return EngineLocal<AssetSoundPlayer>();
}

}  // namespace KIVO
