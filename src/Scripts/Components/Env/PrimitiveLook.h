#pragma once
// PrimitiveLook: which built-in shape an object of the level content draws and in which colour.
// Level scenes are generated as data, and the mesh filter and renderer hold their shape and
// material in code-only members, so this component carries both and hands them over when the
// object is created. Shapes are sized like the built-in primitives (box 1x1x1, sphere diameter
// 1, cylinder and capsule radius 0.5 and height 2); the object's scale sizes them.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace Zumbrat {

enum class LookShape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane };

class PrimitiveLook : public Platform::Behaviour {
public:
    LookShape Shape = LookShape::Box;
    Platform::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Shape", &PrimitiveLook::Shape},
        Platform::Field{"Color", &PrimitiveLook::Color},
    };

    // Before the other creation hooks of its batch: a prop's Pickable takes its renderer's
    // material in its own Awake and must find the colour already there.
    static constexpr int kExecutionOrder = -1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Sets the mesh filter's shape and the renderer's own material colour, adding either
    // component when the object has none.
    void Awake() override;
};

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::LookShape> {
    static constexpr std::array<std::pair<Zumbrat::LookShape, std::string_view>, 5> values{{
        {Zumbrat::LookShape::Box, "Box"},
        {Zumbrat::LookShape::Sphere, "Sphere"},
        {Zumbrat::LookShape::Cylinder, "Cylinder"},
        {Zumbrat::LookShape::Capsule, "Capsule"},
        {Zumbrat::LookShape::Plane, "Plane"},
    }};
};
