#pragma once
// TestMove: every frame, moves its object toward Target by (Target - own position) x Speed x
// the frame time, along the object's own local axes (so a turned object moves askew, as the
// original script did). Without a Target it stays put, with one warning.
// Declared outside the game's namespace: data files name it "TestMove".
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

class TestMove : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> Target;
    float Speed = 1.5f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Target", &TestMove::Target},
        Platform::Field{"Speed", &TestMove::Speed},
    };

    void Update() override;

private:
    bool _warned = false;
};
