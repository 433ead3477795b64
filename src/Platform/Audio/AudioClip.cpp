/*
 * Turns resource paths into shared, decoded clips and hands their samples to the audio device on
 * demand. Load and the data-field reader both go through Internal::Read, which tries the context's
 * cache before it reads and decodes the file; they differ in how they report a failure. The device
 * comes in only at deviceHandle.
 */
#include "Platform/Audio/AudioClip.h"

#include "Platform/Audio/Audio.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/ResourcePath.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace Platform {
namespace {
struct ClipCache {
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips; // by resource path
};

ClipCache& S() { return Context::Current().Get<ClipCache>(); }

// "Sounds/eating" gives "eating"; a path without a slash comes back whole.
std::string LastSegment(const std::string& aPath) {
    const auto slash = aPath.rfind('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}
} // namespace

// _length reads the member _pcm, not the moved-from argument, so _pcm must stay declared before
// _length.
AudioClip::AudioClip(std::string aPath, PcmData aPcm)
    : _path(std::move(aPath)), _pcm(std::move(aPcm)), _length(_pcm.length()) {
    setName(LastSegment(_path));
}

Result<Ref<AudioClip>> AudioClip::Internal::Read(const std::string& aPath) {
    if (const std::string problem = ResourcePathProblem(aPath); !problem.empty())
        return Fail("refused audio clip path \"" + PrintablePath(aPath) + "\": " + problem);
    ClipCache& cache = S();
    if (auto it = cache.clips.find(aPath); it != cache.clips.end()) return Ref<AudioClip>(it->second);

    const std::string file = "Resources/" + aPath + std::string(kFileEnding);
    const Result<std::string> bytes = AssetRoot::ReadFile(file);
    if (!bytes) return Fail(file + ": " + bytes.error());
    Result<PcmData> pcm = WavFile::Decode(AsBytes(bytes.value()));
    if (!pcm) return Fail(file + ": " + pcm.error());

    auto clip = std::make_shared<AudioClip>(aPath, std::move(pcm).value());
    // The cache's own shared_ptr keeps the clip alive while the entry exists, whoever else lets go
    // of it.
    cache.clips.emplace(aPath, clip);
    return Ref<AudioClip>(clip);
}

Ref<AudioClip> AudioClip::Load(std::string_view aPath) {
    Result<Ref<AudioClip>> clip = Internal::Read(std::string(aPath));
    if (!clip) {
        Debug::LogError("Audio clip not loaded: " + clip.error());
        return {};
    }
    return clip.value();
}

Ref<AudioClip> AudioClip::Create(std::string aName, PcmData aPcm) {
    return Ref<AudioClip>(std::make_shared<AudioClip>(std::move(aName), std::move(aPcm)));
}

AudioClipHandle AudioClip::deviceHandle() {
    const std::uint64_t generation = Audio::deviceGeneration();
    // The generation is stored even when the device refuses the clip, so a refusal is not retried
    // until the generation changes. An outdated handle is simply overwritten: it indexes another
    // device's table.
    if (_handleGeneration != generation) {
        _handle = Audio::device().CreateClip(_pcm, _path);
        _handleGeneration = generation;
    }
    return _handle;
}

// A refused clip has the current generation but no handle, hence both tests.
bool AudioClip::isOnCurrentDevice() const { return _handle && _handleGeneration == Audio::deviceGeneration(); }

bool AudioClip::IsCached(std::string_view aPath) { return S().clips.count(std::string(aPath)) > 0; }

void FieldCodec<Ref<AudioClip>>::Read(const Json& aValue, Ref<AudioClip>& aOut, ReadContext& aContext) {
    if (aValue.is_null()) {
        aOut = {};
        return;
    }
    const std::string& path = Detail::ExpectString(aValue, aContext, "an audio clip path or null");
    Result<Ref<AudioClip>> clip = AudioClip::Internal::Read(path);
    if (!clip) aContext.Fail("cannot load the audio clip \"" + PrintablePath(path) + "\": " + clip.error());
    aOut = clip.value();
}

} // namespace Platform
