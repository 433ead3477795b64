#pragma once
// Plain data shared by the physics world and its users. Nothing here depends on the
// simulation backend, so game code and tests can include it freely.
//
// World conventions: Y is up, +Z forward, left-handed. Positions and quaternions pass through
// to the backend unchanged (vector rotation by a unit quaternion is the same formula in both
// handednesses), so a pose written in is the pose read back.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Platform::Physics {

class TriangleMesh;

// Layers 0..31; a mask has bit (1 << layer) set for each layer it contains.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Layer 2 is the "Ignore Raycast" layer: queries without an explicit mask skip it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int aLayer) {
    return (aLayer >= 0 && aLayer < kLayerCount) ? (LayerMask{1} << aLayer) : 0u;
}

// Generation-checked handle of a collider (including a character controller's capsule).
// A default-constructed id is "none"; a destroyed collider's id never becomes valid again.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 means none

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
    friend auto operator<=>(ColliderId, ColliderId) = default;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh };
enum class CapsuleDirection : std::uint8_t { X = 0, Y = 1, Z = 2 };

// A collider's shape in the local space of its object, before the object's scale.
// The scale then works as the engine's does: a box scales per axis, a sphere by the largest
// axis, a capsule's radius by the larger of its two cross axes and its height by its own axis,
// a mesh per axis.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};        // box: full edge lengths
    float radius = 0.5f;         // sphere, capsule
    float height = 2.0f;         // capsule: full height including both caps
    CapsuleDirection direction = CapsuleDirection::Y;
    std::shared_ptr<const TriangleMesh> mesh; // mesh: shared, never scaled itself

    static ShapeDesc Box(glm::vec3 aSize, glm::vec3 aCenter = glm::vec3(0.0f));
    static ShapeDesc Sphere(float aRadius, glm::vec3 aCenter = glm::vec3(0.0f));
    static ShapeDesc Capsule(float aRadius, float aHeight, CapsuleDirection aDirection = CapsuleDirection::Y,
                             glm::vec3 aCenter = glm::vec3(0.0f));
    static ShapeDesc Mesh(std::shared_ptr<const TriangleMesh> aMesh);
};

struct ColliderDesc {
    ShapeDesc shape;
    Pose pose;                 // the object's world pose
    glm::vec3 scale{1.0f};     // the object's world (lossy) scale
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    void* userData = nullptr;  // observed, never owned; handed back in hits and events
};

// Rigid-body settings with the engine's meanings. Drag damps the velocity each step by
// v *= 1 / (1 + drag * dt), so a drag of 50 halves the speed every 0.02 s step.
struct BodyDesc {
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::vec3 velocity{0.0f};
};

// An upright capsule moved by collide-and-slide. Sizes are before the object's scale:
// the radius scales by the larger of |scale.x| and |scale.z|, the height and centre per axis.
struct ControllerDesc {
    float height = 2.0f;
    float radius = 0.5f;
    glm::vec3 center{0.0f};
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;      // degrees
    float skinWidth = 0.08f;       // gap kept between the capsule and what it touches
    float minMoveDistance = 0.001f;
    Pose pose;                     // only the position is used: the capsule stays upright
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool enabled = true;
    void* userData = nullptr;
};

// Which sides of the capsule touched something during the last move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags aA, CollisionFlags aB) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(aA) | static_cast<std::uint8_t>(aB));
}
constexpr CollisionFlags operator&(CollisionFlags aA, CollisionFlags aB) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(aA) & static_cast<std::uint8_t>(aB));
}
constexpr CollisionFlags& operator|=(CollisionFlags& aA, CollisionFlags aB) { return aA = aA | aB; }
constexpr bool HasFlag(CollisionFlags aFlags, CollisionFlags aFlag) { return (aFlags & aFlag) != CollisionFlags::None; }

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    ColliderId collider;
    void* userData = nullptr;
};

// One change of a trigger contact in the last step. Pairs are unordered: both colliders of
// a pair get told, and at least one of them is a trigger.
struct TriggerEvent {
    enum class Kind : std::uint8_t { Enter, Exit };
    Kind kind = Kind::Enter;
    ColliderId a;
    ColliderId b;
    void* userDataA = nullptr;
    void* userDataB = nullptr;
};

} // namespace Platform::Physics
