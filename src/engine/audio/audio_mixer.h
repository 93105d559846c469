#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace KIVO {

class AudioVoice;

/// The sound output of the running engine, through OpenAL Soft. Without a sound card it is silent: voices are not
/// made, and nothing else changes.
class AudioMixer {
public:
    /// Opens the default output.
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static AudioMixer& Current();

    bool IsAudible() const { return _output != nullptr; }
    /// Replaces the output with one that plays nothing aloud and is mixed only by `Render`, at this many frames a
    /// second: for tests that listen. Voices made before go silent.
    void UseLoopback(int sampleRate = 44100);
    /// The next `frames` of the loopback output's mix, two channels interleaved; silence for another output.
    std::vector<int16_t> Render(int frames);

    /// A voice that plays `clip`, stopped; null while silent or when the output has no voice to spare.
    std::shared_ptr<AudioVoice> NewVoice(const std::shared_ptr<AudioClip>& clip);

    struct Output;

private:
    std::shared_ptr<Output> _output;
};

}  // namespace KIVO
