#pragma once
// RIFF/WAVE reading and writing. Reads PCM 8/16/24/32-bit and 32-bit float, mono or stereo, into
// 16-bit PCM; writes 16-bit PCM. Malformed or truncated files are refused with a reason rather
// than read past their end.
#include "Platform/Audio/PcmData.h"

#include <cstddef>
#include <span>
#include <string>

namespace Platform::WavFile {

bool Decode(std::span<const std::byte> aBytes, PcmData& aOut, std::string& aError);
bool Load(const std::string& aPath, PcmData& aOut, std::string& aError);
std::vector<std::byte> Encode(const PcmData& aPcm);
bool Save(const std::string& aPath, const PcmData& aPcm);

} // namespace Platform::WavFile
