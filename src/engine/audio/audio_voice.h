#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"

namespace KIVO {

/// One OpenAL source with its clip's buffer. It keeps the output open for as long as it lives.
class AudioVoice {
public:
    AudioVoice(std::shared_ptr<AudioMixer::Output> output, unsigned source, std::shared_ptr<const void> buffer);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// `gain` from 0 to 1; `pitch` above 0, also the speed.
    void Set(float gain, float pitch, bool looping);
    /// From `seconds` into the clip.
    void Play(float seconds);
    void Pause();
    void Resume();

private:
    std::shared_ptr<AudioMixer::Output> _output;
    unsigned _source;
    std::shared_ptr<const void> _buffer;
};

}  // namespace KIVO
