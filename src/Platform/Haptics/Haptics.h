#pragma once
// Haptics: the vibration device the game's haptic calls reach. The program installs its
// backend once at start-up; without one, a NullHapticDevice stands in and records every call,
// so headless runs and tests need no set-up. An installed device must outlive its
// installation; Installation ends it when its scope closes.
#include "Platform/Haptics/IHapticDevice.h"

namespace Platform {

class NullHapticDevice;

class Haptics {
public:
    static void Install(IHapticDevice& aDevice);
    // Back to the stand-in (a no-op when nothing is installed).
    static void Uninstall();
    // The installed device, else the stand-in.
    static IHapticDevice& device();
    // The recording stand-in (the one device() gives while nothing is installed).
    static NullHapticDevice& fallbackDevice();

    // Installs aDevice for the scope: `const Platform::Haptics::Installation haptics(*backends.haptics);`
    class Installation {
    public:
        explicit Installation(IHapticDevice& aDevice);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        IHapticDevice* _device;
    };
};

} // namespace Platform
