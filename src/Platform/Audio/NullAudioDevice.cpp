/*
 * Simulates playback by arithmetic: Play writes a record with a computed end time, and IsPlaying
 * compares the clock with that record. Clips, sources and records are appended and never erased,
 * so handle ids and each source's lastPlay index stay valid for the device's lifetime. Stop,
 * DestroySource and a new Play all end a running record through Cut.
 */
#include "Platform/Audio/NullAudioDevice.h"

#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"

#include <algorithm>

namespace Platform {

NullAudioDevice::NullAudioDevice() : NullAudioDevice([] { return Time::unscaledTime(); }) {}

NullAudioDevice::NullAudioDevice(Clock aClock) : _clock(std::move(aClock)) {}

AudioClipHandle NullAudioDevice::LoadClip(const std::string& aPath) {
    // Decoded for real, so a headless run catches missing or broken sound files too.
    const Result<PcmData> pcm = WavFile::Load(aPath);
    if (!pcm) {
        Debug::LogError("Audio clip not loaded: " + pcm.error());
        return {};
    }
    return CreateClip(pcm.value(), aPath);
}

AudioClipHandle NullAudioDevice::CreateClip(const PcmData& aPcm, std::string_view aName) {
    return CreateSilentClip(aName, aPcm.length());
}

AudioClipHandle NullAudioDevice::CreateSilentClip(std::string_view aName, float aLength) {
    // A negative length becomes 0, and such a clip has already ended when it starts.
    _clips.push_back({std::string(aName), std::max(aLength, 0.0f)});
    // The id is the size after the push, so the first clip gets 1 and 0 stays free for "none".
    return AudioClipHandle{static_cast<std::uint32_t>(_clips.size())};
}

const NullAudioDevice::ClipInfo* NullAudioDevice::FindClip(AudioClipHandle aClip) const {
    if (aClip.id == 0 || aClip.id > _clips.size()) return nullptr;
    return &_clips[aClip.id - 1];
}

float NullAudioDevice::ClipLength(AudioClipHandle aClip) const {
    const ClipInfo* clip = FindClip(aClip);
    return clip ? clip->length : 0.0f;
}

AudioSourceHandle NullAudioDevice::CreateSource() {
    _sources.push_back({true, -1});
    return AudioSourceHandle{static_cast<std::uint32_t>(_sources.size())};
}

NullAudioDevice::Source* NullAudioDevice::FindSource(AudioSourceHandle aSource) {
    if (aSource.id == 0 || aSource.id > _sources.size()) return nullptr;
    Source& s = _sources[aSource.id - 1];
    // A destroyed source keeps its slot but is no longer found, so its old handle cannot reach a
    // newer source.
    return s.alive ? &s : nullptr;
}

void NullAudioDevice::Cut(Source& aSource) {
    if (aSource.lastPlay < 0) return;
    PlayRecord& record = _plays[static_cast<std::size_t>(aSource.lastPlay)];
    const double now = Now();
    // Only a running play is cut. For a play from 10 to 12, Stop at 11 sets stopTime to 11 and
    // another at 11.5 changes nothing; a first Stop at 13 leaves it infinite.
    if (now < record.endTime && now < record.stopTime) record.stopTime = now;
}

void NullAudioDevice::DestroySource(AudioSourceHandle aSource) {
    if (Source* s = FindSource(aSource)) {
        Cut(*s);
        s->alive = false;
    }
}

void NullAudioDevice::Play(AudioSourceHandle aSource, AudioClipHandle aClip, float aPitch, float aVolume) {
    Source* s = FindSource(aSource);
    const ClipInfo* clip = FindClip(aClip);
    if (!s || !clip) return;
    // Must come before lastPlay moves on, as Cut finds the old record through it.
    Cut(*s);
    const double now = Now();
    // A 2 second clip at pitch -0.5 started at 10 ends at 14, while the record keeps -0.5.
    PlayRecord record{aSource, aClip, aPitch, aVolume, now,
                      now + static_cast<double>(clip->length) / static_cast<double>(EffectivePitch(aPitch))};
    _plays.push_back(record);
    s->lastPlay = static_cast<int>(_plays.size() - 1);
}

void NullAudioDevice::Stop(AudioSourceHandle aSource) {
    Source* s = FindSource(aSource);
    if (!s) return;
    // Counts each Stop on a live source, even one that was silent; cuts by Play or DestroySource
    // are not counted.
    ++_stops;
    Cut(*s);
}

bool NullAudioDevice::IsPlaying(AudioSourceHandle aSource) const {
    if (aSource.id == 0 || aSource.id > _sources.size()) return false;
    const Source& s = _sources[aSource.id - 1];
    if (!s.alive || s.lastPlay < 0) return false;
    const PlayRecord& record = _plays[static_cast<std::size_t>(s.lastPlay)];
    const double now = Now();
    return now < record.endTime && now < record.stopTime;
}

} // namespace Platform
