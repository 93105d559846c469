/*
 * Checks that the first AudioPlayer or AudioResources to wake is the shared instance, that a
 * player needs a source and a clip to sound, and that another player takes over once the instance
 * is destroyed.
 */
#include "app_support/audio_player.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::AudioPlayer;
using App::AudioResources;

struct AudioPlayerTest : EngineTest {};

TEST_F(AudioPlayerTest, TheFirstToWakeIsTheInstanceAndPlaysOverWhatIsPlaying) {
    EXPECT_EQ(AudioPlayer::Instance(), nullptr);
    SceneObject& object = SceneObject::Create("Audio");
    auto& player = object.AddComponent<AudioPlayer>();
    auto& second = SceneObject::Create("Other").AddComponent<AudioPlayer>();
    EXPECT_EQ(AudioPlayer::Instance(), &player);
    EXPECT_NE(AudioPlayer::Instance(), &second);

    player.PlaySound(std::make_shared<AudioClip>(std::vector<int16_t>(4410), 1, 44100));  // no source: nothing
    player.audioSource = &object.AddComponent<AudioSource>();
    player.PlaySound(nullptr);
    EXPECT_FALSE(player.audioSource->IsPlaying());
    // 44100 samples of one channel at 44100 a second last one second, so the clip is still playing
    // when it is checked.
    const auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(44100), 1, 44100);
    player.PlaySound(clip);
    // The second call lands while the first sound still plays and must leave the source playing.
    player.PlaySound(clip);
    EXPECT_TRUE(player.audioSource->IsPlaying());

    // A destroyed instance is replaced by the scene's other one.
    DestroyImmediate(object);
    EXPECT_EQ(AudioPlayer::Instance(), &second);

    auto& sounds = SceneObject::Create("Sounds").AddComponent<AudioResources>();
    SceneObject::Create("More").AddComponent<AudioResources>();
    sounds.soundLike = clip;
    EXPECT_EQ(AudioResources::Instance(), &sounds);
    EXPECT_EQ(AudioResources::Instance()->soundLike, clip);
}

}  // namespace
}  // namespace KIVO::Testing
