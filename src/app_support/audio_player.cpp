/*
 * Keeps one remembered player and one remembered set of clips, each fixed by the first to wake or
 * by a scene search on request, whichever comes first.
 */
#include "app_support/audio_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {
namespace {

/// The remembered instance of `T`, or the scene's first, which is then remembered.
template <class T>
T* InstanceOf(Ref<T>& instance) {
    // While nothing is found, nothing is remembered, and the next call searches again.
    if (!instance) instance = FindComponent<T>(true);
    return instance.Get();
}

Ref<AudioPlayer>& PlayerInstance() {
    static Ref<AudioPlayer> instance;
    return instance;
}

Ref<AudioResources>& ResourcesInstance() {
    static Ref<AudioResources> instance;
    return instance;
}

}  // namespace

AudioPlayer* AudioPlayer::Instance() {
    return InstanceOf(PlayerInstance());
}

void AudioPlayer::Awake() {
    // An earlier `Instance` call may already have remembered another player, which then stays.
    if (!PlayerInstance()) PlayerInstance() = this;
}

void AudioPlayer::PlaySound(std::shared_ptr<AudioClip> clip) {
    if (audioSource && clip) audioSource->PlayOneShot(std::move(clip));
}

AudioResources* AudioResources::Instance() {
    return InstanceOf(ResourcesInstance());
}

void AudioResources::Awake() {
    if (!ResourcesInstance()) ResourcesInstance() = this;
}

}  // namespace KIVO::App
