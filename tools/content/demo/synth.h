#pragma once

#include <map>
#include <string>
#include <vector>

namespace KIVO::Content {

/// Mono 16-bit WAV, 22 050 samples a second.
std::string EncodeWav(const std::vector<float>& samples);

/// The sound of a model being built: a click as each part lands, and a rising chime when it is done.
std::vector<float> BuildingSound(const std::vector<float>& landingSeconds, float lengthSeconds);
/// The chime that plays while a static model turns.
std::vector<float> Chime();

/// The app's own sounds, each a WAV file of the packaged assets' `app/sounds` folder under its name:
/// - "like": a bright chime of three notes rising, for a product liked and a catalogue country chosen;
/// - "unlike": two soft notes falling, for a product unliked;
/// - "remove": a soft pop, for a favourite taken out;
/// - "static_model": a quiet music-box tune of 4.8 s that loops without a seam, while a model without a building
///   clip builds itself.
/// Each lies between -0.6 and 0.6; the short ones fade out to silence within their last 20 ms.
std::map<std::string, std::vector<float>> AppSounds();

}  // namespace KIVO::Content
