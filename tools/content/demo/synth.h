#pragma once

#include <string>
#include <vector>

namespace KIVO::Content {

/// Mono 16-bit WAV, 22 050 samples a second.
std::string EncodeWav(const std::vector<float>& samples);

/// The sound of a model being built: a click as each part lands, and a rising chime when it is done.
std::vector<float> BuildingSound(const std::vector<float>& landingSeconds, float lengthSeconds);
/// The chime that plays while a static model turns.
std::vector<float> Chime();

}  // namespace KIVO::Content
