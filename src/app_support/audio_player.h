#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace KIVO {
class AudioClip;
class AudioSource;
}  // namespace KIVO

namespace KIVO::App {

/// Plays the app's short sounds. The first to wake is the instance; a second one is left alone but not used.
class AudioPlayer final : public Component {
public:
    /// The instance, else the scene's first player, which then becomes it; null when there is none.
    static AudioPlayer* Instance();
    /// Once, over whatever the source is playing; nothing without a source or a clip.
    void PlaySound(std::shared_ptr<AudioClip> clip);

    Ref<AudioSource> audioSource;

private:
    void Awake() override;
};

/// The app's sound clips, set on the scene object; the same instance rule as `AudioPlayer`.
class AudioResources final : public Component {
public:
    static AudioResources* Instance();

    std::shared_ptr<AudioClip> soundLike;        ///< a product liked, a country row tapped
    std::shared_ptr<AudioClip> soundUnlike;      ///< a product unliked
    std::shared_ptr<AudioClip> soundRemoveItem;  ///< a favourite removed

private:
    void Awake() override;
};

}  // namespace KIVO::App
