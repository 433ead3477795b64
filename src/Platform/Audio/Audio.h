#pragma once
// Audio: the audio device the scene's audio sources and clips play through. The program
// installs its backend once at start-up; without one, a silent NullAudioDevice on the engine's
// clock stands in, so headless runs and tests need no set-up.
//
// Handles belong to one device: every install of another device (and every new context)
// starts a new device generation, and sources and clips made on an older one are remade on the
// current device the next time they are used. An installed device must outlive its
// installation; Installation ends it when its scope closes, so components destroyed later
// never reach a freed device.
//
// While a device is installed, a frame hook gives it its once-per-frame Update.
#include "Platform/Audio/IAudioDevice.h"

#include <cstdint>

namespace Platform {

class NullAudioDevice;

class Audio {
public:
    static void Install(IAudioDevice& aDevice);
    // Back to the stand-in device (a no-op when nothing is installed).
    static void Uninstall();
    // The installed device, else the stand-in.
    static IAudioDevice& device();
    static bool hasInstalledDevice();
    // The stand-in null device (the one device() gives while nothing is installed).
    static NullAudioDevice& fallbackDevice();
    // Changes whenever device() may give another device than before.
    static std::uint64_t deviceGeneration();

    // Installs aDevice for the scope: `const Platform::Audio::Installation audio(*backends.audio);`
    class Installation {
    public:
        explicit Installation(IAudioDevice& aDevice);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        IAudioDevice* _device;
    };
};

} // namespace Platform
