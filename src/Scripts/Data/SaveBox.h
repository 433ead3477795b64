#pragma once
// The settings box: sound and vibration switches, the save version and counters kept for older
// builds. Each field is one preferences entry under the field's own name, written by
// KivPlayerPrefs; a default-made box holds the values of a first start.
#include "Libraries/Hivekit/Prefs/PlayerPrefsAttribute.h"

#include <tuple>

namespace Zumbrat {

struct SaveBox {
    bool enableSounds = true;
    bool enableVibro = true;
    int levelIndex = 0;
    int displayLevelIndex = 1;
    int coins = 0;
    int leadboardPlace = 24;
    int movementLevel = 0;
    int cargoLevel = 0;
    int powerLevel = 0;
    int heightLevel = 0;
    int damageLevel = 0;
    int healthLevel = 0;
    int gears = 0;
    float experience = 0.0f;
    int saveVersion = 0;

    friend bool operator==(const SaveBox&, const SaveBox&) = default;

    // The [PlayerPrefs] fields in declared order.
    static constexpr auto kPlayerPrefs = std::tuple{
        Hivekit::Prefs::PrefsField{"enableSounds", &SaveBox::enableSounds},
        Hivekit::Prefs::PrefsField{"enableVibro", &SaveBox::enableVibro},
        Hivekit::Prefs::PrefsField{"levelIndex", &SaveBox::levelIndex},
        Hivekit::Prefs::PrefsField{"displayLevelIndex", &SaveBox::displayLevelIndex},
        Hivekit::Prefs::PrefsField{"coins", &SaveBox::coins},
        Hivekit::Prefs::PrefsField{"leadboardPlace", &SaveBox::leadboardPlace},
        Hivekit::Prefs::PrefsField{"movementLevel", &SaveBox::movementLevel},
        Hivekit::Prefs::PrefsField{"cargoLevel", &SaveBox::cargoLevel},
        Hivekit::Prefs::PrefsField{"powerLevel", &SaveBox::powerLevel},
        Hivekit::Prefs::PrefsField{"heightLevel", &SaveBox::heightLevel},
        Hivekit::Prefs::PrefsField{"damageLevel", &SaveBox::damageLevel},
        Hivekit::Prefs::PrefsField{"healthLevel", &SaveBox::healthLevel},
        Hivekit::Prefs::PrefsField{"gears", &SaveBox::gears},
        Hivekit::Prefs::PrefsField{"experience", &SaveBox::experience},
        Hivekit::Prefs::PrefsField{"saveVersion", &SaveBox::saveVersion},
    };
};

} // namespace Zumbrat
