#include "content/demo/synth.h"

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

std::vector<float> Chime() {
    std::vector<float> out(size_t(1.6f * RATE));
    AddNote(out, 0, 783.99f, 1.5f);
    AddNote(out, 0.15f, 1046.5f, 1.4f);
    return out;
}

}  // namespace KIVO::Content
