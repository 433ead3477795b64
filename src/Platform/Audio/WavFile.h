#pragma once
// RIFF/WAVE reading and writing. Reading is SDL's WAVE decoder (PCM 8/16/24/32-bit, 32-bit float,
// ADPCM, A-law and mu-law), held strict: a truncated file is refused instead of played short.
// Sounds come out as 16-bit PCM, mono or stereo; writing makes 16-bit PCM.
#include "Platform/Audio/PcmData.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Result.h"

#include <string>

namespace Platform::WavFile {

// The sound in aBytes, or why it is refused ("truncated", "unsupported channel count 6", ...).
Result<PcmData> Decode(ByteSpan aBytes);
// The sound in the file at aPath; the error names the path.
Result<PcmData> Load(const std::string& aPath);
Bytes Encode(const PcmData& aPcm);
bool Save(const std::string& aPath, const PcmData& aPcm);

} // namespace Platform::WavFile
