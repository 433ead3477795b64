#include "Scripts/UI/Views/CompleteView/CompleteView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Zumbrat {

void CompleteView::Awake() {
    if (Roller) return;
    const auto object = Platform::GameObject::Create("Roller");
    object->transform().SetParent(&transform(), false);
    const auto pivot = Platform::GameObject::Create("Pivot");
    pivot->transform().SetParent(&object->transform(), false);
    Roller = object->AddComponent<RollerEnlarger>();
    Roller->pivot = Platform::RefTo(pivot->transform());
    Roller->curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Roller->factors = {{20.0f, 2.0f}, {40.0f, 5.0f}, {20.0f, 2.0f}};
}

} // namespace Zumbrat
