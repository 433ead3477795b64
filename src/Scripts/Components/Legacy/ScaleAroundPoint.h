#pragma once
// ScaleAroundPoint: scales a target about a pivot over time. Scale starts a run that eases the
// local scale toward NewScale and moves the target so its offset from the pivot grows by the X
// scale ratio on every axis, ending exactly on both. A start scale of 0 on X has no ratio: the
// target is then scaled in place, with one warning. Only the start step runs by itself.
// Declared outside the game's namespace: data files name it "ScaleAroundPoint".
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Run.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

class ScaleAroundPoint : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> target;
    Platform::Ref<Platform::GameObject> point;
    Platform::Vector3 NewScale{1.0f, 1.0f, 1.0f};
    float duration = 0.35f;
    Platform::Vector3 InitialScale{1.0f, 1.0f, 1.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"target", &ScaleAroundPoint::target},
        Platform::Field{"point", &ScaleAroundPoint::point},
        Platform::Field{"NewScale", &ScaleAroundPoint::NewScale},
        Platform::Field{"duration", &ScaleAroundPoint::duration},
    };

    void InitScale();
    void Scale();
    Platform::Run ScaleOverTime(Platform::Ref<Platform::GameObject> aTarget, Platform::Vector3 aPoint,
                                Platform::Vector3 aNewScale, float aDuration);

    void Start() override { InitScale(); }
};
