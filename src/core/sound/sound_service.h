#pragma once

#include <vector>

#include "base/event.h"
#include "base/lifetime.h"
#include "engine/scene/component.h"

namespace KIVO {
class AudioSource;
}

namespace KIVO::Core::IO {
class ISettingsStorage;
}

namespace KIVO::Core::Sound {

enum class SoundType { Sfx = 0, Music = 1 };

class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool value) = 0;
    virtual bool SfxEnabled() const = 0;
    virtual void SetSfxEnabled(bool value) = 0;
    virtual void RegisterSource(AudioSource& audioSource, SoundType soundType) = 0;
    virtual void UnregisterSource(AudioSource& audioSource, SoundType soundType) = 0;
    virtual void ProcessState() = 0;

    Event<bool> MusicEnabledChanged;
    Event<bool> SfxEnabledChanged;
};

/// The music and effects switches, stored as one integer under "SoundServiceState" (bit 0 music, bit 1 effects),
/// and applied to every registered source. Both are off until the user switches them on.
class SoundService final : public ISoundService {
public:
    static constexpr const char* SoundStateKey = "SoundServiceState";

    /// `settingsStorage` outlives the service.
    explicit SoundService(IO::ISettingsStorage& settingsStorage);

    bool MusicEnabled() const override { return _musicEnabled; }
    void SetMusicEnabled(bool value) override;
    bool SfxEnabled() const override { return _sfxEnabled; }
    void SetSfxEnabled(bool value) override;
    /// No duplicate check: a source registered twice is listed twice.
    void RegisterSource(AudioSource& audioSource, SoundType soundType) override;
    /// Removes the first listing.
    void UnregisterSource(AudioSource& audioSource, SoundType soundType) override;
    void ProcessState() override;

private:
    void Store();
    static void Apply(const std::vector<Ref<AudioSource>>& sources, bool enabled);

    bool _musicEnabled = false, _sfxEnabled = false;
    std::vector<Ref<AudioSource>> _musicSources, _sfxSources;
    IO::ISettingsStorage& _settingsStorage;
};

/// Registers the audio source of its object with the root's sound service from its start to its destruction.
class SoundRegistrator final : public Component {
public:
    SoundType _soundType = SoundType::Sfx;

protected:
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<SoundRegistrator>(*this); }

private:
    Ref<AudioSource> _audioSource;
    ISoundService* _soundService = nullptr;
};

}  // namespace KIVO::Core::Sound
