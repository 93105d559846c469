#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace KIVO {

class AudioVoice;

/// Plays sounds. Its state follows the frame clock, so it is the same with and without a sound card. A change to a
/// field is heard from the end of the frame. Disabling it stops everything.
class AudioSource final : public Component {
public:
    AudioSource() = default;

    /// Starts `clip` from its beginning. Does nothing without a clip, or while the source is not enabled.
    void Play();
    /// Plays `sound` once, over whatever else is playing.
    void PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1);
    /// These three act on the one-shots too.
    void Stop();
    void Pause();
    void UnPause();

    /// False while paused.
    bool IsPlaying() const { return !_paused && (_main || !_oneShots.empty()); }
    /// Seconds into `clip`.
    float PlaybackTime() const { return _main ? _main->time : 0; }

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  ///< 0 to 1
    float pitch = 1;   ///< also the speed
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;

private:
    struct Playback {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
        std::shared_ptr<AudioVoice> voice;  ///< null where nothing is heard
        bool started = false;               ///< at the end of a frame; it advances from the next one on
        bool heardPaused = false;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override;

    void EndFrame();
    /// Returns whether it goes on.
    bool Advance(Playback& playback, bool looping) const;
    /// Moves it on by a frame and makes the voice follow. Returns whether it goes on.
    bool Follow(Playback& playback, bool looping);

    std::optional<Playback> _main;
    std::vector<Playback> _oneShots;
    bool _paused = false;
};

}  // namespace KIVO
