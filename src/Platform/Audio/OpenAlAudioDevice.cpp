/*
 * Plays clips through OpenAL by mapping handles to AL buffers and sources held in two tables. Open
 * comes first: it makes the context current, and the AL calls in the other methods act on the
 * current context. CreateClip uploads samples to a buffer, CreateSource makes a voice, and Play
 * attaches one to the other and starts it. Table slots are never erased, so ids stay fixed and a
 * destroyed source's id is not given out again.
 */
#include "Platform/Audio/OpenAlAudioDevice.h"

#include "Platform/Audio/WavFile.h"
#include "Platform/Log/Debug.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace Platform {

struct OpenAlAudioDevice::Impl {
    struct Clip {
        ALuint buffer = 0;
        float length = 0.0f;
    };
    struct Source {
        ALuint source = 0;
        bool alive = false;
    };
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Clip> clips;     // index = handle id - 1
    std::vector<Source> sources; // index = handle id - 1

    const Source* FindSource(AudioSourceHandle aSource) const {
        if (aSource.id == 0 || aSource.id > sources.size()) return nullptr;
        const Source& s = sources[aSource.id - 1];
        return s.alive ? &s : nullptr;
    }
    // Clips need no alive flag: their buffers stay until the device is destroyed.
    const Clip* FindClip(AudioClipHandle aClip) const {
        if (aClip.id == 0 || aClip.id > clips.size()) return nullptr;
        return &clips[aClip.id - 1];
    }
};

Result<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::Open() {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return Fail("no audio output device could be opened");
    impl->context = alcCreateContext(impl->device, nullptr);
    // Covers a context that was not created and one that could not be made current. The context
    // goes before the device, because OpenAL does not close a device that still has contexts.
    if (!impl->context || alcMakeContextCurrent(impl->context) != ALC_TRUE) {
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return Fail("the audio device refused a context");
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> aImpl) : _impl(std::move(aImpl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Sources go first because a buffer still attached to a source cannot be deleted. The context
    // is then released as current before it is destroyed, and the device closes last.
    for (const Impl::Source& s : _impl->sources)
        if (s.alive) {
            alSourceStop(s.source);
            alDeleteSources(1, &s.source);
        }
    for (const Impl::Clip& c : _impl->clips)
        if (c.buffer) alDeleteBuffers(1, &c.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_impl->context);
    alcCloseDevice(_impl->device);
}

AudioClipHandle OpenAlAudioDevice::LoadClip(const std::string& aPath) {
    const Result<PcmData> pcm = WavFile::Load(aPath);
    if (!pcm) {
        Debug::LogError("Audio clip not loaded: " + pcm.error());
        return {};
    }
    return CreateClip(pcm.value(), aPath);
}

AudioClipHandle OpenAlAudioDevice::CreateClip(const PcmData& aPcm, std::string_view aName) {
    // With other channel counts refused here, the format choice below only has to tell stereo from
    // mono.
    if ((aPcm.channels != 1 && aPcm.channels != 2) || aPcm.sampleRate <= 0) {
        Debug::LogError("Audio clip not created (unsupported format): " + std::string(aName));
        return {};
    }
    // Clears any earlier error, so the check below reports only the calls made here.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: 1000 samples pass 2000. OpenAL copies the data, so aPcm may be freed
    // afterwards.
    alBufferData(buffer, aPcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, aPcm.samples.data(),
                 static_cast<ALsizei>(aPcm.samples.size() * sizeof(std::int16_t)), aPcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        // The one check covers both calls; a buffer that was generated but could not be filled is
        // given back here.
        if (buffer) alDeleteBuffers(1, &buffer);
        Debug::LogError("Audio clip not created (device error): " + std::string(aName));
        return {};
    }
    _impl->clips.push_back({buffer, aPcm.length()});
    return AudioClipHandle{static_cast<std::uint32_t>(_impl->clips.size())};
}

float OpenAlAudioDevice::ClipLength(AudioClipHandle aClip) const {
    const Impl::Clip* clip = _impl->FindClip(aClip);
    return clip ? clip->length : 0.0f;
}

AudioSourceHandle OpenAlAudioDevice::CreateSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogError("Audio source not created: the device has no more voices");
        return {};
    }
    // Non-spatial: at the listener, so no distance attenuation or panning applies.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Without looping the source reaches the stopped state by itself at the clip's end, which
    // IsPlaying relies on.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    _impl->sources.push_back({source, true});
    return AudioSourceHandle{static_cast<std::uint32_t>(_impl->sources.size())};
}

void OpenAlAudioDevice::DestroySource(AudioSourceHandle aSource) {
    if (!_impl->FindSource(aSource)) return;
    // FindSource has checked the id's range and gives a const pointer, so the slot is fetched
    // again for writing.
    Impl::Source& s = _impl->sources[aSource.id - 1];
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
    // Resets alive to false, so later calls ignore the handle and the destructor does not delete
    // the source twice.
    s = {};
}

void OpenAlAudioDevice::Play(AudioSourceHandle aSource, AudioClipHandle aClip, float aPitch, float aVolume) {
    const Impl::Source* s = _impl->FindSource(aSource);
    const Impl::Clip* clip = _impl->FindClip(aClip);
    if (!s || !clip) return;
    // OpenAL refuses a new buffer on a source that is playing, so the stop must come first.
    alSourceStop(s->source);
    alSourcei(s->source, AL_BUFFER, static_cast<ALint>(clip->buffer));
    alSourcef(s->source, AL_PITCH, EffectivePitch(aPitch));
    // Negative and NaN volumes both fail the comparison and play silently; values above 1 pass
    // through.
    alSourcef(s->source, AL_GAIN, aVolume > 0.0f ? aVolume : 0.0f);
    alSourcePlay(s->source);
}

void OpenAlAudioDevice::Stop(AudioSourceHandle aSource) {
    if (const Impl::Source* s = _impl->FindSource(aSource)) alSourceStop(s->source);
}

bool OpenAlAudioDevice::IsPlaying(AudioSourceHandle aSource) const {
    const Impl::Source* s = _impl->FindSource(aSource);
    if (!s) return false;
    // Starts as stopped, so a query that writes nothing reads as not playing. A source that has
    // not been played yet is in the initial state and also gives false.
    ALint state = AL_STOPPED;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace Platform
