/*
 * Loads four packaged sounds and gives three to the AudioResources beside the new player and one
 * to the animation system. Each result is stored even when null, so a sound that fails to load
 * does not stop the rest of the set-up.
 */
#include "app/app_sounds.h"

#include "animation/animation_system.h"
#include "app_support/audio_player.h"
#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {
namespace {

std::shared_ptr<AudioClip> PackagedSound(const std::string& name) {
    const auto bytes = TryReadFile(PackagedDataFolder() / APP_SOUNDS_FOLDER / (name + ".wav"));
    // A missing file and bytes that do not decode both leave the clip null, so the one warning
    // below serves both.
    std::shared_ptr<AudioClip> clip = bytes ? AudioClip::Decode(*bytes) : nullptr;
    if (!clip) {
        Log::Warning("The app's sound \"" + name + "\" is missing or damaged; it stays silent");
        return nullptr;
    }
    clip->name = name;
    return clip;
}

}  // namespace

void AddAppSounds(SceneObject& root, Animation::AnimationSystem& animationSystem) {
    SceneObject& object = root.CreateChild("AudioPlayer");
    auto& source = object.AddComponent<AudioSource>();
    object.AddComponent<AudioPlayer>().audioSource = Ref(source);
    auto& sounds = object.AddComponent<AudioResources>();
    sounds.soundLike = PackagedSound("like");
    sounds.soundUnlike = PackagedSound("unlike");
    sounds.soundRemoveItem = PackagedSound("remove");
    animationSystem.staticModelsSound = PackagedSound("static_model");
}

}  // namespace KIVO::App
