/*
 * Turns clips into sound through OpenAL. AudioMixer holds one Output, a device with its context,
 * and NewVoice joins a new OpenAL source to the clip's buffer and hands it out as an AudioVoice.
 * Voices share the Output, so a device stays open until the mixer and its last voice have let go.
 * OpenAL calls act on the current context, so NewVoice, Render and the voice methods call
 * MakeCurrent first.
 */
#include "engine/audio/audio_mixer.h"

#include <map>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "base/log.h"
#include "engine/audio/audio_voice.h"
#include "engine/engine_local.h"

namespace KIVO {

/// An open device with its context, and the buffers of the clips that it has played.
struct AudioMixer::Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    /// A buffer lives as long as a voice or this map holds it; the map lets go once the clip is gone.
    std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, std::shared_ptr<const ALuint>>> buffers;

    // The buffers go while the context can still delete them, then the context, then the device it
    // was made on. A context must not be current when it is destroyed.
    ~Output() {
        buffers.clear();
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    void MakeCurrent() const { alcMakeContextCurrent(context); }

    std::shared_ptr<const ALuint> BufferOf(const std::shared_ptr<AudioClip>& clip) {
        // The map is keyed by address, and a new clip can get the address of one that is gone.
        // Dropping expired entries, and comparing the locked clip below, keeps it from playing the
        // old clip's buffer.
        std::erase_if(buffers, [](const auto& entry) { return entry.second.first.expired(); });
        auto& entry = buffers[clip.get()];
        if (entry.first.lock() == clip && entry.second) return entry.second;
        ALuint name = 0;
        alGenBuffers(1, &name);
        // The entry added above stays empty here; its weak pointer counts as expired, so the next
        // call erases it.
        if (alGetError() != AL_NO_ERROR) return nullptr;
        const auto& samples = clip->Samples();
        // The size is in bytes: one second of stereo at 44100 is 88200 samples, so 176400 bytes.
        alBufferData(name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
        entry = {clip, std::shared_ptr<const ALuint>(new ALuint(name), [](const ALuint* buffer) {
                     alDeleteBuffers(1, buffer);
                     delete buffer;
                 })};
        return entry.second;
    }
};

namespace {

std::shared_ptr<AudioMixer::Output> Open(ALCdevice* device, const ALCint* attributes, bool loopback) {
    if (!device) return nullptr;
    auto output = std::make_shared<AudioMixer::Output>();
    output->device = device;
    output->loopback = loopback;
    output->context = alcCreateContext(device, attributes);
    if (!output->context) return nullptr;
    output->MakeCurrent();
    return output;
}

}  // namespace

AudioMixer::AudioMixer() : _output(Open(alcOpenDevice(nullptr), nullptr, false)) {
    if (!_output) Log::Info("No sound output: the app plays in silence");
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Current() {
    return EngineLocal<AudioMixer>();
}

void AudioMixer::UseLoopback(int sampleRate) {
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) throw std::runtime_error("OpenAL has no loopback output");
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    // The old output is let go before the new one opens; if that fails, the mixer is left silent.
    _output.reset();
    _output = Open(open(nullptr), attributes, true);
    if (!_output) throw std::runtime_error("The loopback output did not open");
}

std::vector<int16_t> AudioMixer::Render(int frames) {
    std::vector<int16_t> mix(static_cast<size_t>(frames) * 2, 0);
    if (!_output || !_output->loopback || frames <= 0) return mix;
    const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(_output->device, "alcRenderSamplesSOFT"));
    _output->MakeCurrent();
    // Each call moves the mix on: at 44100, 441 frames are the next 10 ms, written as 882 values.
    render(_output->device, mix.data(), frames);
    return mix;
}

std::shared_ptr<AudioVoice> AudioMixer::NewVoice(const std::shared_ptr<AudioClip>& clip) {
    if (!_output || !clip || clip->Samples().empty()) return nullptr;
    _output->MakeCurrent();
    std::shared_ptr<const ALuint> buffer = _output->BufferOf(clip);
    if (!buffer) return nullptr;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;  // every voice is taken
    alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // the app's sounds are not placed in space
    return std::make_shared<AudioVoice>(_output, source, std::move(buffer));
}

AudioVoice::AudioVoice(std::shared_ptr<AudioMixer::Output> output, unsigned source, std::shared_ptr<const void> buffer)
    : _output(std::move(output)), _source(source), _buffer(std::move(buffer)) {}

// The buffer is detached because OpenAL refuses to delete one that a source still uses. The
// members end after this body, in reverse order, so the buffer is released before the output.
AudioVoice::~AudioVoice() {
    _output->MakeCurrent();
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
}

void AudioVoice::Set(float gain, float pitch, bool looping) {
    _output->MakeCurrent();
    alSourcef(_source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alSourcef(_source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcei(_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Play(float seconds) {
    _output->MakeCurrent();
    // Once stopped, the source keeps the offset for the next alSourcePlay instead of jumping at
    // once.
    alSourceStop(_source);
    alSourcef(_source, AL_SEC_OFFSET, seconds);
    alSourcePlay(_source);
}

void AudioVoice::Pause() {
    _output->MakeCurrent();
    alSourcePause(_source);
}

void AudioVoice::Resume() {
    _output->MakeCurrent();
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // alSourcePlay would restart a source that is playing or has ended, so only a paused one is
    // continued.
    if (state == AL_PAUSED) alSourcePlay(_source);
}

}  // namespace KIVO
