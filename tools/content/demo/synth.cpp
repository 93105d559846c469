#include "content/demo/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KIVO::Content {
namespace {

constexpr int RATE = 22050;
constexpr float TAU = 2 * std::numbers::pi_v<float>;

void AddClick(std::vector<float>& out, float at, uint32_t seed) {
    const auto start = size_t(at * RATE);
    for (size_t i = 0; i < size_t(0.05f * RATE) && start + i < out.size(); ++i) {
        const float t = float(i) / RATE;
        seed = seed * 1664525u + 1013904223u;  // a little noise makes it sound like plastic
        const float noise = float(seed >> 8) / float(1 << 24) * 2 - 1;
        out[start + i] += (0.5f * std::sin(TAU * 1400 * t) + 0.35f * noise) * std::exp(-t * 90);
    }
}

void AddNote(std::vector<float>& out, float at, float frequency, float seconds) {
    const auto start = size_t(at * RATE);
    for (size_t i = 0; i < size_t(seconds * RATE) && start + i < out.size(); ++i) {
        const float t = float(i) / RATE;
        const float tone = std::sin(TAU * frequency * t) + 0.3f * std::sin(TAU * 2 * frequency * t);
        out[start + i] += 0.3f * tone * std::exp(-t * 4) * std::min(1.0f, t * 200);
    }
}

/// A soft bell: the tone and a little of its octave, struck and dying away at `decay` per second. With `wrap` its
/// tail goes on from the start of `out`, so that the sound loops without a seam.
void AddBell(std::vector<float>& out, float at, float frequency, float amplitude, float decay, bool wrap = false) {
    const auto start = size_t(at * RATE);
    const size_t length = std::min(out.size(), size_t(6.0f / decay * RATE));  // until it is down by 6 e-folds
    for (size_t i = 0; i < length; ++i) {
        const size_t index = wrap ? (start + i) % out.size() : start + i;
        if (index >= out.size()) break;
        const float t = float(i) / RATE;
        const float tone = std::sin(TAU * frequency * t) + 0.25f * std::sin(TAU * 2 * frequency * t);
        out[index] += amplitude * tone * std::exp(-t * decay) * std::min(1.0f, t * 400);
    }
}

/// Down to silence over the last 20 ms, so that the sound ends without a click.
void FadeOut(std::vector<float>& out) {
    const size_t fade = std::min(out.size(), size_t(0.02f * RATE));
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / float(fade);
}

std::vector<float> LikeSound() {
    std::vector<float> out(size_t(0.7f * RATE));
    const float notes[] = {1046.5f, 1318.51f, 1567.98f};  // C, E and G, rising
    for (int k = 0; k < 3; ++k) AddBell(out, 0.07f * float(k), notes[k], 0.2f, 7);
    FadeOut(out);
    return out;
}

std::vector<float> UnlikeSound() {
    std::vector<float> out(size_t(0.5f * RATE));
    AddBell(out, 0, 783.99f, 0.18f, 9);     // G
    AddBell(out, 0.1f, 523.25f, 0.18f, 9);  // down to C
    FadeOut(out);
    return out;
}

std::vector<float> RemoveSound() {
    std::vector<float> out(size_t(0.2f * RATE));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / RATE;
        // A quick drop in pitch, as a bubble makes when it bursts.
        const float frequency = 260 + 700 * std::exp(-t * 45);
        phase += TAU * frequency / RATE;
        out[i] = 0.5f * std::sin(phase) * std::exp(-t * 30) * std::min(1.0f, t * 800);
    }
    FadeOut(out);
    return out;
}

std::vector<float> StaticModelSound() {
    // Two gentle phrases in C major's pentatonic notes, one note every 0.3 s, as long as a model takes to build.
    const float notes[] = {1046.5f, 1318.51f, 1567.98f, 1760,     1567.98f, 1318.51f, 1174.66f, 1318.51f,
                           1046.5f, 1174.66f, 1318.51f, 1567.98f, 1318.51f, 1174.66f, 1046.5f,  783.99f};
    std::vector<float> out(size_t(0.3f * std::size(notes) * RATE));
    for (size_t k = 0; k < std::size(notes); ++k) AddBell(out, 0.3f * float(k), notes[k], 0.12f, 5, true);
    return out;
}

}  // namespace

std::string EncodeWav(const std::vector<float>& samples) {
    std::string wav;
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += char(value >> (8 * i) & 0xff);
    };
    const auto dataBytes = uint32_t(samples.size() * 2);
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(RATE, 4);
    put(RATE * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    for (float sample : samples) put(uint32_t(uint16_t(int16_t(std::clamp(sample, -1.0f, 1.0f) * 32000))), 2);
    return wav;
}

std::vector<float> BuildingSound(const std::vector<float>& landingSeconds, float lengthSeconds) {
    std::vector<float> out(size_t((lengthSeconds + 1.2f) * RATE));
    uint32_t seed = 7;
    for (float at : landingSeconds) AddClick(out, at, seed++);
    const float end = lengthSeconds;
    AddNote(out, end, 523.25f, 1);
    AddNote(out, end + 0.12f, 659.25f, 1);
    AddNote(out, end + 0.24f, 783.99f, 0.95f);
    return out;
}

std::map<std::string, std::vector<float>> AppSounds() {
    return {{"like", LikeSound()},
            {"unlike", UnlikeSound()},
            {"remove", RemoveSound()},
            {"static_model", StaticModelSound()}};
}

std::vector<float> Chime() {
    std::vector<float> out(size_t(1.6f * RATE));
    AddNote(out, 0, 783.99f, 1.5f);
    AddNote(out, 0.15f, 1046.5f, 1.4f);
    return out;
}

}  // namespace KIVO::Content
