/*
 * Ties an audio source's place in the sound service to the life of its object; without a root or
 * an audio source, both methods do nothing.
 */
#include "core/root/kivo_root.h"
#include "core/sound/sound_service.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Core::Sound {

void SoundRegistrator::Start() {
    _soundService = KivoRoot::Instance() ? KivoRoot::Instance()->soundService.get() : nullptr;
    _audioSource = Object().GetComponent<AudioSource>();
    if (_soundService && _audioSource) _soundService->RegisterSource(*_audioSource, _soundType);
}

void SoundRegistrator::OnDestroy() {
    // The root is asked for again because it may be gone by now, and the kept service pointer with
    // it.
    if (_soundService && _audioSource && KivoRoot::Instance())
        _soundService->UnregisterSource(*_audioSource, _soundType);
}

}  // namespace KIVO::Core::Sound
