#pragma once
// MaterialTint: the colour of the material of its object's renderer (a mesh, line or trail
// renderer), for generated content: materials are set in code only, so a file that wants a
// coloured line names the colour here and the renderer gets it when the object is created.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class MaterialTint : public Platform::Behaviour {
public:
    Platform::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    static constexpr auto kFields = std::tuple{Platform::Field{"Color", &MaterialTint::Color}};

    // Before the other creation hooks of its batch, so they find the colour in place.
    static constexpr int kExecutionOrder = -1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Tints the own material of the first renderer on the object; nothing without one.
    void Awake() override;
};

} // namespace Zumbrat
