/*
 * Keeps the state of playing sounds on the frame clock and lets OpenAL voices follow it. Play and
 * PlayOneShot only record a Playback; EndFrame, run by the frame's last event, passes it to
 * Follow, which starts its voice or moves its time on, and drops it when it ends. A Playback
 * without a voice takes the same steps unheard.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_voice.h"
#include "engine/frame.h"
#include "engine/math.h"

namespace KIVO {

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    _main = Playback{.clip = clip};
    // One-shots share this flag, so paused ones go on too.
    _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
    if (!sound || !IsActiveAndEnabled()) return;
    _oneShots.push_back({.clip = std::move(sound), .volumeScale = volumeScale});
}

void AudioSource::Stop() {
    _main.reset();
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::Awake() {
    Frame().frameEnded.Subscribe(this, &AudioSource::EndFrame);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

std::unique_ptr<Component> AudioSource::Copy() const {
    auto copy = std::make_unique<AudioSource>();
    copy->clip = clip;
    copy->volume = volume;
    copy->pitch = pitch;
    copy->loop = loop;
    copy->mute = mute;
    copy->playOnEnable = playOnEnable;
    copy->SetEnabled(Enabled());
    return copy;
}

void AudioSource::EndFrame() {
    if (!IsActiveAndEnabled()) return;
    if (_main && !Follow(*_main, loop)) _main.reset();
    std::erase_if(_oneShots, [this](Playback& shot) { return !Follow(shot, false); });
}

bool AudioSource::Advance(Playback& playback, bool looping) const {
    playback.time += Time().unscaledDeltaTime * std::max(pitch, 0.0f);
    const float length = playback.clip->Length();
    if (playback.time < length) return true;
    // An empty clip ends even when looping, since fmod by zero gives NaN.
    if (!looping || length <= 0) return false;
    // A 2 s clip at 1.9 s that moves by 0.2 s wraps to 0.1 s.
    playback.time = std::fmod(playback.time, length);
    return true;
}

bool AudioSource::Follow(Playback& playback, bool looping) {
    if (playback.started && !_paused && !Advance(playback, looping)) return false;
    // Asked for once: a playback that gets no voice stays silent to its end.
    if (!playback.started) playback.voice = AudioMixer::Current().NewVoice(playback.clip);
    if (playback.voice) {
        playback.voice->Set(mute ? 0 : Clamp01(volume) * playback.volumeScale, pitch, looping);
        if (!playback.started) playback.voice->Play(playback.time);
        // A sound first followed during a pause is played and paused in this same call.
        if (playback.heardPaused != _paused) {
            if (_paused) {
                playback.voice->Pause();
            } else {
                playback.voice->Resume();
            }
        }
    }
    playback.heardPaused = _paused;
    playback.started = true;
    return true;
}

}  // namespace KIVO
