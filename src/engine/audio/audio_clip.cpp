/*
 * Decodes WAV and Ogg Vorbis into interleaved 16-bit samples, and writes samples back out as a
 * WAV. Decode chooses the decoder by the leading bytes, and a decoder returns null for what it
 * cannot take. Both check channels, rate and length before making room for the samples. The
 * constructor throws instead when its arguments do not fit together.
 */
#include "engine/audio/audio_clip.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace KIVO {
namespace {

/// Longer sounds are refused as absurd: the app's longest clip runs for a few minutes.
constexpr int64_t MAX_SECONDS = 15 * 60;
constexpr int MAX_RATE = 192'000;

// Goes from the last byte down, so 44 AC gives 0xAC44, or 44100. The caller must know that the
// bytes exist.
uint32_t Little(std::string_view bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

void PutLittle(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The rate is bounded before it is multiplied, so the product stays small: 44100 Hz allows
// 39,690,000 frames. No frames at all also pass.
bool Plausible(int64_t channels, int64_t rate, int64_t frames) {
    return (channels == 1 || channels == 2) && rate > 0 && rate <= MAX_RATE && frames <= MAX_SECONDS * rate;
}

std::shared_ptr<AudioClip> DecodeWav(std::string_view bytes) {
    int channels = 0, rate = 0, bits = 0, format = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        // The loop's condition keeps `body` within the data, so the subtraction cannot wrap.
        if (size > bytes.size() - body) return nullptr;  // a chunk that runs past the end: damaged
        if (id == "fmt ") {
            if (size < 16) return nullptr;
            format = static_cast<int>(Little(bytes, body, 2));
            channels = static_cast<int>(Little(bytes, body + 2, 2));
            rate = static_cast<int>(Little(bytes, body + 4, 4));
            bits = static_cast<int>(Little(bytes, body + 14, 2));
        } else if (id == "data") {
            // Data that comes before its format chunk ends here too, as `format` is still 0.
            if (format != 1 || bits != 16) return nullptr;
            // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames.
            const size_t frames = channels > 0 ? size / 2 / static_cast<size_t>(channels) : 0;
            if (!Plausible(channels, rate, static_cast<int64_t>(frames))) return nullptr;
            std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
            std::memcpy(samples.data(), bytes.data() + body, samples.size() * sizeof(int16_t));
            return std::make_shared<AudioClip>(std::move(samples), channels, rate);
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return nullptr;
}

std::shared_ptr<AudioClip> DecodeOgg(std::string_view bytes) {
    if (bytes.size() > INT_MAX) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int error = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(data, size, &error, nullptr);
    if (!stream) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    // The stream is opened first only to learn its length, so that an overlong sound is refused
    // before it is decoded.
    const int64_t frames = stb_vorbis_stream_length_in_samples(stream);
    stb_vorbis_close(stream);
    if (!Plausible(info.channels, info.sample_rate, frames)) return nullptr;

    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int count = stb_vorbis_decode_memory(data, size, &channels, &rate, &decoded);
    if (count <= 0 || !decoded) {
        free(decoded);  // NOLINT: the decoder allocates with malloc
        return nullptr;
    }
    // The decoder counts samples per channel, so the total is that times the channels.
    std::vector<int16_t> samples(decoded, decoded + static_cast<size_t>(count) * static_cast<size_t>(channels));
    free(decoded);  // NOLINT
    return std::make_shared<AudioClip>(std::move(samples), channels, rate);
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {
    // The channel test comes first, so the remainder never divides by zero. The member is measured
    // because the parameter has been moved from.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || _samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("A sound needs one or two interleaved channels at a rate above zero");
    }
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes) {
    if (bytes.starts_with("OggS")) return DecodeOgg(bytes);
    // The size test must precede substr, which throws when it starts past the end.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE") return DecodeWav(bytes);
    return nullptr;
}

std::string AudioClip::EncodeWav() const {
    const auto dataSize = static_cast<uint32_t>(_samples.size() * sizeof(int16_t));
    std::string bytes = "RIFF";
    // The 36 are "WAVE" (4), the format chunk (24) and the data chunk's header (8). 100 stereo
    // frames make 400 bytes of data, so 436 is written here.
    PutLittle(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);  // PCM
    PutLittle(bytes, static_cast<uint32_t>(_channels), 2);
    PutLittle(bytes, static_cast<uint32_t>(_sampleRate), 4);
    PutLittle(bytes, static_cast<uint32_t>(_sampleRate * _channels * 2), 4);
    PutLittle(bytes, static_cast<uint32_t>(_channels * 2), 2);
    PutLittle(bytes, 16, 2);
    bytes += "data";
    PutLittle(bytes, dataSize, 4);
    bytes.append(reinterpret_cast<const char*>(_samples.data()), dataSize);
    return bytes;
}

}  // namespace KIVO
