/*
 * Compares the WAV files packaged with the app, byte for byte, with what the sound code encodes
 * now, and holds every sample to a magnitude of 0.6.
 */
#include "app/app_sounds.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/paths.h"
#include "content/demo/synth.h"

namespace KIVO::Content {
namespace {

TEST(AppSounds, ThePackagedFilesAreTheOnesTheToolMakesAndNoneIsLoud) {
    const auto sounds = AppSounds();
    ASSERT_EQ(sounds.size(), 4u);
    for (const auto& [name, samples] : sounds) {
        const auto packaged = TryReadFile(PackagedDataFolder() / App::APP_SOUNDS_FOLDER / (name + ".wav"));
        ASSERT_TRUE(packaged) << name;
        EXPECT_TRUE(*packaged == EncodeWav(samples)) << name << " is stale: kivo-content sounds assets/app/sounds";
        // The projection ranks samples by magnitude, but max returns the sample itself: a peak of
        // -0.7 comes back negative and needs the second abs.
        const float peak = std::ranges::max(samples, {}, [](float s) { return std::abs(s); });
        EXPECT_LE(std::abs(peak), 0.6f) << name;
    }
}

}  // namespace
}  // namespace KIVO::Content
