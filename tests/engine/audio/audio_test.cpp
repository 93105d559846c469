/*
 * Checks sound from the file to the mix: decoding of clips, the playback clock of `AudioSource`,
 * and what the mixer gives out. `Tone` makes the clips, so lengths and loudness are known
 * beforehand. The clock tests advance frames with `Step`, where a started source begins to count
 * one frame late. The mix test takes samples straight from the mixer and compares them by
 * `Loudness`.
 */
#include <cmath>

#include "base/files.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

constexpr int RATE = 22050;

// Samples are interleaved, the same value for each channel: 0.1 s in stereo is 2205 frames and
// 4410 samples. A part of a frame at the end is dropped.
std::shared_ptr<AudioClip> Tone(float seconds, float frequency = 440, int channels = 1) {
    const auto frames = static_cast<size_t>(seconds * RATE);
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(16000 * std::sin(6.2831853f * frequency * float(i) / RATE));
        samples.insert(samples.end(), static_cast<size_t>(channels), value);
    }
    return std::make_shared<AudioClip>(std::move(samples), channels, RATE);
}

// The root mean square of the samples, 0 for an empty mix. It sums in double because nine squares
// of 16,000 already overflow 32 bits.
double Loudness(const std::vector<int16_t>& mix) {
    double sum = 0;
    for (const int16_t sample : mix) sum += double(sample) * sample;
    return mix.empty() ? 0 : std::sqrt(sum / double(mix.size()));
}

TEST(AudioClip, ReadsWhatItWritesAndOggVorbis) {
    const auto tone = Tone(0.1f, 440, 2);
    const auto again = AudioClip::Decode(tone->EncodeWav());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Samples(), tone->Samples());
    EXPECT_EQ(again->Channels(), 2);
    EXPECT_EQ(again->SampleRate(), RATE);

    // Half a second of 440 Hz at 22,050 frames a second, made for this test.
    const auto ogg = AudioClip::Decode(ReadFile(KIVO_ENGINE_TESTS_FOLDER "/audio/tone_440hz.ogg"));
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->Channels(), 1);
    EXPECT_EQ(ogg->SampleRate(), RATE);
    EXPECT_NEAR(ogg->Length(), 0.5f, 0.01f);
}

TEST(AudioClip, GivesNothingForADamagedOrAbsurdlyLongSound) {
    const std::string wav = Tone(0.1f)->EncodeWav();
    const std::string ogg = ReadFile(KIVO_ENGINE_TESTS_FOLDER "/audio/tone_440hz.ogg");
    std::string tooLong = wav;
    // Bytes 24 to 27 of the WAV header are the sample rate, lowest byte first. The 2205 frames
    // would then last 2205 seconds. The length 4 is needed because of the zeros in the string.
    tooLong.replace(24, 4, std::string("\x01\x00\x00\x00", 4));  // one frame a second: hours of sound
    std::string eightBit = wav;
    // Byte 34 holds the bits per sample.
    eightBit[34] = 8;
    for (const std::string& bytes : {wav.substr(0, 30), wav.substr(0, wav.size() - 10), tooLong, eightBit,
                                     ogg.substr(0, 200), std::string("ID3\x03"), std::string()}) {
        EXPECT_EQ(AudioClip::Decode(bytes), nullptr) << bytes.size();
    }
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSource& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, FollowsTheFrameClockAtItsPitchAndEndsOrLoops) {
    source.clip = Tone(1);
    source.Play();
    Step(31);  // it starts at the end of the frame that asked
    EXPECT_NEAR(source.PlaybackTime(), 0.5f, 1e-3f);
    source.pitch = 2;
    // At pitch 2, 14 frames move the clock by 28, to about 0.97 s; the next step reaches the end
    // of the clip.
    Step(14);
    EXPECT_NEAR(source.PlaybackTime(), 0.5f + 28 * FRAME_SECONDS, 1e-3f);
    Step(1);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.pitch = 1;
    source.Play();
    // One frame to start, 60 for a whole round and 30 for half of the next.
    Step(61 + 30);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlaybackTime(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, PausingHoldsTheClockAndDisablingStopsEverything) {
    source.clip = Tone(1);
    source.Play();
    source.PlayOneShot(Tone(0.2f));
    Step(11);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Step(30);
    // Of the 11 frames the first went into starting, and the 30 paused ones add nothing.
    EXPECT_NEAR(source.PlaybackTime(), 10 * FRAME_SECONDS, 1e-3f);
    source.UnPause();
    Step(20);  // the one-shot of 0.2 s ends meanwhile, the clip plays on
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());  // not while disabled
}

TEST_F(AudioSourceTest, IsHeardThroughTheMixAtItsVolumeAndNotWhenMutedOrPaused) {
    AudioMixer::Current().UseLoopback(RATE);
    // A change is heard from the end of the frame, and the mixer fades it in over a few milliseconds.
    const auto listen = [&] {
        Step();
        // This first twentieth of a second is thrown away, so that the fade does not count in the
        // loudness measured next.
        AudioMixer::Current().Render(RATE / 20);
        return Loudness(AudioMixer::Current().Render(RATE / 20));
    };
    EXPECT_LT(listen(), 50);
    source.clip = Tone(2);
    source.loop = true;
    source.Play();
    const double full = listen();
    EXPECT_GT(full, 3000);  // a sine of 16,000 has a loudness of about 11,000, before the mixer's own gain
    source.volume = 0.5f;
    EXPECT_NEAR(listen() / full, 0.5, 0.1);
    source.mute = true;
    EXPECT_LT(listen(), 50);
    source.mute = false;
    source.Pause();
    EXPECT_LT(listen(), 50);
    source.UnPause();
    // The volume is still 0.5, so about half of `full` is expected, and a quarter leaves room.
    EXPECT_GT(listen(), full / 4);
    source.Stop();
    EXPECT_LT(listen(), 50);
}

}  // namespace
}  // namespace KIVO::Testing
