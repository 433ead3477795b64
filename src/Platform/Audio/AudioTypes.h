#pragma once
// Registers the audio components data files may name ("Platform.AudioSource").
namespace Platform {

void RegisterAudioTypes();

} // namespace Platform
