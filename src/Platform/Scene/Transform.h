#pragma once
// Transform: position, rotation and scale of a GameObject, and the hierarchy.
//
// Conventions: left-handed, Y up, +Z forward; forward = rotation * (0, 0, 1), right = (1, 0, 0),
// up = (0, 1, 0) rotated. World values are derived from the local ones through the parents and
// cached until a local value of this transform or of a parent changes.
//
// Hierarchy: a Transform owns the objects parented under it, in index order; a new child is
// appended last. The parent link is non-owning.
//
// Change tracking for the physics sync: every change of this transform or of one of its
// parents sets hasChanged() and gives the transform a new changeStamp() (a run-wide increasing
// counter), so a consumer keeps the last stamp it synced and compares. A watched transform (by
// the physics colliders or the drawn renderers on its object, or by the game's index of props)
// also joins that watcher kind's list of changed transforms once per change, so the physics
// sync, the scene renderer's culling and the prop search visit what changed instead of every
// collider, renderer or prop.
//
// A change does not walk again into a subtree that already carries the marks of an earlier change
// nobody has looked at yet (world pose still dirty, hasChanged() still set, already on the changed
// lists, its stamps not read since): such a subtree is in the same state the walk would leave it,
// and a stamp no one has read needs no renewal. Reading a stamp or a world value, clearing
// hasChanged() or a changed list, adding a watcher or a child ends that shortcut for the transform
// and the parents above it. The transform a change is made to always takes a new stamp.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // --- Local pose (relative to the parent). ---
    const glm::vec3& localPosition() const { return _localPosition; }
    void setLocalPosition(const glm::vec3& aPosition);
    const glm::quat& localRotation() const { return _localRotation; }
    void setLocalRotation(const glm::quat& aRotation);
    const glm::vec3& localScale() const { return _localScale; }
    void setLocalScale(const glm::vec3& aScale);
    void SetLocalPositionAndRotation(const glm::vec3& aPosition, const glm::quat& aRotation);

    // --- World pose. ---
    glm::vec3 position() const;
    void setPosition(const glm::vec3& aPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& aRotation);
    void SetPositionAndRotation(const glm::vec3& aPosition, const glm::quat& aRotation);
    // The world scale as far as a scale vector can express it (exact without skew).
    glm::vec3 lossyScale() const;

    // Euler angles in degrees (applied Z, then X, then Y; read back in [0, 360)).
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& aDegrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& aDegrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    // Turns +Z along aForward with +Y kept in the plane of aForward and world up.
    void setForward(const glm::vec3& aForward);
    glm::vec3 right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

    const glm::mat4& localToWorldMatrix() const {
        if (_worldDirty) UpdateWorld();
        return _localToWorld;
    }
    glm::mat4 worldToLocalMatrix() const;

    // Points: full pose. Directions: rotation only. Vectors: rotation and scale.
    glm::vec3 TransformPoint(const glm::vec3& aPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& aPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& aDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& aDirection) const;
    glm::vec3 TransformVector(const glm::vec3& aVector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& aVector) const;

    // Moves by aDelta in world space (aWorldSpace) or along the transform's own axes.
    void Translate(const glm::vec3& aDelta, bool aWorldSpace = false);
    // Rotates by aRotation applied in local space (after the current rotation) or world space.
    void Rotate(const glm::quat& aRotation, bool aWorldSpace = false);
    void Rotate(const glm::vec3& aEulerDegrees, bool aWorldSpace = false);
    // Points +Z at the target. A target at the transform's own position leaves it unchanged.
    void LookAt(const glm::vec3& aTarget, const glm::vec3& aWorldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& aTarget, const glm::vec3& aWorldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    // --- Hierarchy. ---
    Transform* parent() const { return _parent; }
    Ref<Transform> parentRef() const;
    // Re-parents (nullptr = root of the object's scene), appending the object as the last
    // child. aWorldPositionStays keeps the world pose; otherwise the local values are kept.
    // Parenting under itself or a descendant, or across destroyed objects, is refused with an
    // error log.
    void SetParent(Transform* aParent, bool aWorldPositionStays = true);
    void SetParent(const Ref<Transform>& aParent, bool aWorldPositionStays = true) { SetParent(aParent.Get(), aWorldPositionStays); }

    std::size_t childCount() const { return _children.size(); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(std::size_t aIndex) const;
    // A direct child by name, or a path of names separated by '/'; nullptr if none.
    Transform* Find(const std::string& aName) const;
    Transform& root();
    bool IsChildOf(const Transform& aParent) const; // true for itself too

    // Index among the parent's children (or the scene's roots).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t aIndex); // clamped to the last index
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- Change tracking. ---
    bool hasChanged() const { return _hasChanged; }
    void setHasChanged(bool aChanged) {
        if (!aChanged && _subtreeMarked) Unmark();
        _hasChanged = aChanged;
    }
    std::uint64_t changeStamp() const {
        if (_subtreeMarked) Unmark();
        return _changeStamp;
    }
    // The stamp given by the latest change of any transform.
    static std::uint64_t LatestChangeStamp();

    // Consumers that keep state derived from world poses, each with its own changed list (one
    // consumer per kind: it clears the list). Gameplay: the game's own spatial index of props.
    enum class Watcher : std::uint8_t { Physics, Rendering, Gameplay };
    static constexpr std::size_t kWatcherKinds = 3;
    // Counted: the transform is watched by a kind while at least one of it is added.
    void AddWatcher(Watcher aKind) {
        if (_subtreeMarked) Unmark();
        ++_watchers[Index(aKind)];
    }
    void RemoveWatcher(Watcher aKind) {
        if (_watchers[Index(aKind)] > 0) --_watchers[Index(aKind)];
    }
    // Transforms watched by aKind that changed since its last ClearChangedWatched, each once,
    // in change order. The consumer reads them, then clears the list (a freed transform leaves
    // it by itself).
    static const std::vector<Transform*>& ChangedWatched(Watcher aKind);
    // A number the scene renderer keeps with a transform its renderers are drawn from (where
    // they sit in its tables, checked there before use), so a changed transform leads straight
    // to them without a look-up; 0 until it sets one.
    std::uint32_t drawKey() const { return _drawKey; }
    void setDrawKey(std::uint32_t aKey) { _drawKey = aKey; }
    static void ClearChangedWatched(Watcher aKind);
    // Clears aList (of aKind) and the listed transforms' marks (the lists' own end uses it).
    static void ClearChangedWatched(std::size_t aKind, std::vector<Transform*>& aList);

protected:
    bool CanDestroy() const override;

private:
    friend class GameObject;
    using ChangedLists = std::array<std::vector<Transform*>, kWatcherKinds>;
    void MarkChanged();
    // This transform and every subtree below it not already marked; aStamp is the run's counter.
    void MarkSubtree(std::uint64_t& aStamp, ChangedLists& aLists);
    // Clears the marked-subtree flag here and on every parent that has it.
    void Unmark() const;
    // The world matrix (and the parents' first); the world rotation has its own flag, so the
    // many transforms whose rotation nobody reads (drawn parts of a moving object) never make it.
    void UpdateWorld() const;
    const glm::quat& WorldRotation() const;
    std::vector<std::shared_ptr<GameObject>>& SiblingList() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation = glm::identity<glm::quat>();
    glm::vec3 _localScale{1.0f};

    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation = glm::identity<glm::quat>();
    mutable bool _worldDirty = true;
    mutable bool _rotationDirty = true;

    bool _hasChanged = true;
    // This transform and all below it are marked by a change no one has observed yet: the
    // world pose is dirty, hasChanged() set, the watched ones listed, no stamp read since.
    mutable bool _subtreeMarked = false;
    static constexpr std::size_t Index(Watcher aKind) { return static_cast<std::size_t>(aKind); }
    std::array<bool, kWatcherKinds> _inChangedList{};
    std::array<std::uint32_t, kWatcherKinds> _watchers{};
    std::uint64_t _changeStamp = 0;
    std::uint32_t _drawKey = 0;

    Transform* _parent = nullptr;                         // non-owning
    std::vector<std::shared_ptr<GameObject>> _children; // owning, in index order
};

} // namespace Platform
