#pragma once
// Instantiate: a new copy of a template's object tree in the scene.
//
// The copy's root keeps the template root's exact name (no suffix). The whole tree is built
// first; then the creation hooks (Awake, then OnEnable) run for the components of the objects
// that are active in hierarchy: by ExecutionOrder, then root first, depth-first, components in
// order. Inactive parts wake when they are first activated. Start calls follow in the loop.
//
// Without a parent the copy is a root of the active scene with the template's pose (or the
// given world position and rotation). With a parent it becomes the parent's last child, in
// the parent's scene, before any hook runs, with the template's pose as its local pose (or, if
// aWorldPositionStays, as its world pose); under an inactive parent no hook runs yet.
//
// Returns the root; empty, with a logged error, for an empty template or a refused parent.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/GameObject.h"

namespace Platform {

class Transform;

Ref<GameObject> Instantiate(const Ref<Template>& aTemplate);
Ref<GameObject> Instantiate(const Ref<Template>& aTemplate, const Vector3& aPosition, const Quaternion& aRotation);
Ref<GameObject> Instantiate(const Ref<Template>& aTemplate, Transform& aParent, bool aWorldPositionStays = false);
Ref<GameObject> Instantiate(const Ref<Template>& aTemplate, const Vector3& aPosition, const Quaternion& aRotation,
                            Transform& aParent);

} // namespace Platform
