#pragma once

namespace KIVO {
class SceneObject;
}
namespace KIVO::Animation {
class AnimationSystem;
}

namespace KIVO::App {

/// The folder of the packaged assets that holds the app's own sounds, each `<name>.wav`.
inline constexpr const char* APP_SOUNDS_FOLDER = "app/sounds";

/// Puts the app's sound player under `root`: an object "AudioPlayer" with its audio source, the `AudioPlayer` and the
/// `AudioResources` with the like, unlike and remove sounds; and gives `animationSystem` the tune of the static
/// models. A missing or damaged sound file leaves that sound silent, with a warning.
void AddAppSounds(SceneObject& root, Animation::AnimationSystem& animationSystem);

}  // namespace KIVO::App
