/*
 * Keeps the music and effects switches in step with the settings storage and with the mute flag of
 * every listed source. A setter saves the new state, mutes or unmutes the sources of its kind and
 * then raises its event, so listeners find everything already changed. Sources take the current
 * switch as they register.
 */
#include "core/sound/sound_service.h"

#include <algorithm>

#include "core/io/settings_storage.h"
#include "engine/audio/audio_source.h"

namespace KIVO::Core::Sound {

SoundService::SoundService(IO::ISettingsStorage& settingsStorage) : _settingsStorage(settingsStorage) {
    if (_settingsStorage.HasKey(SoundStateKey)) {
        const int state = _settingsStorage.GetInt(SoundStateKey);
        // The stored number runs from 0 to 3: 1 is music alone, 2 effects alone and 3 both, so
        // anything above 1 has effects on.
        _sfxEnabled = state > 1;
        _musicEnabled = (state & 1) != 0;
    }
    ProcessState();
}

void SoundService::Store() {
    _settingsStorage.SetInt(SoundStateKey, (_musicEnabled ? 1 : 0) + (_sfxEnabled ? 2 : 0));
}

void SoundService::Apply(const std::vector<Ref<AudioSource>>& sources, bool enabled) {
    for (const Ref<AudioSource>& source : sources) {
        if (source) source->mute = !enabled;
    }
}

void SoundService::SetMusicEnabled(bool value) {
    // An unchanged value writes nothing to the storage and raises no event.
    if (value == _musicEnabled) return;
    _musicEnabled = value;
    Store();
    Apply(_musicSources, value);
    MusicEnabledChanged.Raise(value);
}

void SoundService::SetSfxEnabled(bool value) {
    if (value == _sfxEnabled) return;
    _sfxEnabled = value;
    Store();
    Apply(_sfxSources, value);
    SfxEnabledChanged.Raise(value);
}

void SoundService::RegisterSource(AudioSource& audioSource, SoundType soundType) {
    if (soundType == SoundType::Sfx) {
        _sfxSources.emplace_back(audioSource);
        audioSource.mute = !_sfxEnabled;
    } else if (soundType == SoundType::Music) {
        _musicSources.emplace_back(audioSource);
        audioSource.mute = !_musicEnabled;
    }
}

void SoundService::UnregisterSource(AudioSource& audioSource, SoundType soundType) {
    auto& list = soundType == SoundType::Sfx ? _sfxSources : _musicSources;
    // The line above picks the music list for every type but Sfx, so any other type has to leave
    // here before the search.
    if (soundType != SoundType::Sfx && soundType != SoundType::Music) return;
    const auto found = std::find(list.begin(), list.end(), &audioSource);
    if (found != list.end()) list.erase(found);
}

// Drops the references that have become empty, then sets the mute flag of the rest again,
// overriding whatever else changed it.
void SoundService::ProcessState() {
    std::erase_if(_sfxSources, [](const Ref<AudioSource>& source) { return !source; });
    std::erase_if(_musicSources, [](const Ref<AudioSource>& source) { return !source; });
    Apply(_sfxSources, _sfxEnabled);
    Apply(_musicSources, _musicEnabled);
}

}  // namespace KIVO::Core::Sound
