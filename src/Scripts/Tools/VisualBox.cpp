/*
 * Registers as a guide source while enabled and draws each chosen collider as one cube through the
 * shared guide state. The drawAlways flag picks which of the two draw callbacks does the work, so
 * a selected object's box is not drawn by both.
 */
#include "Scripts/Tools/VisualBox.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Zumbrat {

// Removed here too, so a box destroyed without a disable step does not stay listed.
VisualBox::~VisualBox() { Platform::Guides::RemoveSource(*this); }

void VisualBox::Awake() {
    // The component is meant to sit beside a box collider; without one it draws nothing of its own.
    if (!drawOnlyChildren && !GetComponent<Platform::BoxCollider>())
        A::Warning("The visual box `" + name() + "` has no box collider; it draws nothing", "[VisualBox]");
}

void VisualBox::OnEnable() { Platform::Guides::AddSource(*this); }

void VisualBox::OnDisable() { Platform::Guides::RemoveSource(*this); }

const Platform::GameObject* VisualBox::GuideObject() const { return &gameObject(); }

void VisualBox::OnDrawGuides() {
    if (drawAlways) Draw();
}

void VisualBox::OnDrawGuidesSelected() {
    if (!drawAlways) Draw();
}

void VisualBox::Draw() {
    if (drawOnlyChildren) {
        const Platform::GameObject& object = gameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (const auto collider = object.ChildAt(i).GetComponent<Platform::BoxCollider>()) DrawCollider(*collider);
        return;
    }
    if (const auto collider = GetComponent<Platform::BoxCollider>()) DrawCollider(*collider);
}

void VisualBox::DrawCollider(const Platform::BoxCollider& aCollider) {
    const Platform::Transform& t = aCollider.transform();
    // Colour and matrix are static state that DrawCube relies on, so both are set for each
    // collider before it.
    Platform::Guides::color = color;
    // Applied from right to left: scale, rotation, then position. Unrotated, at x = 10 with scale
    // 2, a local x of 1 lands at 12.
    Platform::Guides::matrix = glm::translate(Platform::Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                               glm::scale(Platform::Matrix4x4(1.0f), t.localScale());
    Platform::Guides::DrawCube(aCollider.center(), aCollider.size());
}

} // namespace Zumbrat
