#pragma once
// VisualBox: shows box colliders as filled boxes in its colour, as designer guides: its own
// collider, or with drawOnlyChildren those of its direct children (children without one draw
// nothing). With drawAlways it draws among every object's guides, otherwise only while its
// object is selected. A guide source (Platform/Render/Guides.h) while enabled; nothing draws the
// guides during play unless the developer overlay is on.
#include "Platform/Math/Vector.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/Guides.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class VisualBox : public Platform::Behaviour, public Platform::IGuideSource {
public:
    bool drawOnlyChildren = false;
    Platform::Color color{0.0f, 1.0f, 0.0f, 1.0f};
    bool drawAlways = true;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"drawOnlyChildren", &VisualBox::drawOnlyChildren},
        Platform::Field{"color", &VisualBox::color},
        Platform::Field{"drawAlways", &VisualBox::drawAlways},
    };

    ~VisualBox() override;

    void OnDrawGuides() override;
    void OnDrawGuidesSelected() override;
    const Platform::GameObject* GuideObject() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    void DrawCollider(const Platform::BoxCollider& aCollider);
};

} // namespace Zumbrat
