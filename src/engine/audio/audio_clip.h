#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KIVO {

/// A sound in main memory. It needs no sound card, and may be made on any thread.
class AudioClip {
public:
    /// Throws `std::invalid_argument` unless there are one or two channels, interleaved, at a rate above zero.
    AudioClip(std::vector<int16_t> samples, int channels, int sampleRate);

    /// From Ogg Vorbis or 16-bit WAV bytes; null for anything else, and for a damaged or absurdly long sound.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes);
    std::string EncodeWav() const;

    const std::vector<int16_t>& Samples() const { return _samples; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    /// In seconds.
    float Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_channels * _sampleRate); }

    std::string name;

private:
    std::vector<int16_t> _samples;
    int _channels;
    int _sampleRate;
};

}  // namespace KIVO
