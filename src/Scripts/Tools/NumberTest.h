#pragma once
// NumberTest: writes its value in the game's short number format to the debug log, through
// the developer command "Convert".
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class NumberTest : public Platform::Behaviour {
public:
    int value = 0;

    static constexpr auto kFields = std::tuple{Platform::Field{"value", &NumberTest::value}};

    void Convert();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zumbrat
