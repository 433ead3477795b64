/*
 * Builds the tweens that move, scale and rotate a transform. A factory function creates one of
 * three cores, which blend vectors, Euler angles or quaternions, and Make sets its duration and
 * registers it. TweenCore::Seek then drives it: Startup reads the start value and works out the
 * change or end, and Apply blends from there and writes to the transform. Startup has to come
 * first, as Apply relies on what it stored. Both use the target without testing it because Seek
 * checks TargetAlive beforehand.
 */
#include "Platform/Tween/TransformTweens.h"

#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Tween/TweenCore.h"
#include "Platform/Tween/Tweens.h"

#include <memory>

namespace Platform {
namespace {
using TweenDetail::TweenCore;

// Selects the getter and setter pair in Read and Write; a new entry needs a case in both.
enum class VectorProperty { Position, LocalPosition, LocalScale };
// Lies outside the axis indexes 0 to 2, so it can share _axis with them. It must never be used as
// an index.
constexpr int kAllAxes = -1;

// The transform is held as a Ref so the tween can tell when its object is destroyed.
class TransformVectorCore final : public TweenCore {
public:
    // For a single axis, only the aAxis component of aEnd is read later; the other two are
    // ignored.
    TransformVectorCore(Transform& aTarget, VectorProperty aProperty, int aAxis, const Vector3& aEnd)
        : _target(RefTo(aTarget)), _property(aProperty), _axis(aAxis), _end(aEnd) {}

    // Lets go of the transform along with what the base holds, so a handle kept after the end no
    // longer refers to it. Read and Write must not run after this.
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _target.Reset();
    }

protected:
    // The base check stays part of the test, so the tween ends as soon as either condition fails.
    bool TargetAlive() const override { return _target.IsAlive() && TweenCore::TargetAlive(); }
    bool Startup() override {
        _start = Read();
        if (_axis == kAllAxes) {
            // A relative end already is the change. Otherwise, going from (1, 2, 3) to (4, 2, 3)
            // gives a change of (3, 0, 0).
            _change = relative ? _end : _end - _start;
        } else {
            _change = Vector3(0.0f);
            _change[_axis] = relative ? _end[_axis] : _end[_axis] - _start[_axis];
        }
        return true;
    }
    void Apply(float aEased, float aIncrements) override {
        // aIncrements adds one whole change for each earlier pass of an Incremental loop. With
        // start 10 and change 5, halfway through the third pass gives 10 + 5 * (0.5 + 2) = 22.5.
        // The sum is not clamped, so an ease that overshoots 1 carries the value beyond the end.
        const Vector3 value = _start + _change * (aEased + aIncrements);
        if (_axis == kAllAxes) {
            Write(value);
            return;
        }
        // The other two components of value are still those captured at the start; writing them
        // would undo any movement made on those axes since.
        Vector3 current = Read();
        current[_axis] = value[_axis];
        Write(current);
    }

private:
    Vector3 Read() const {
        switch (_property) {
        case VectorProperty::Position:
            return _target->position();
        case VectorProperty::LocalPosition:
            return _target->localPosition();
        case VectorProperty::LocalScale:
            return _target->localScale();
        }
        // Reached only if _property holds none of the listed values; it gives every path a result.
        return Vector3(0.0f);
    }
    void Write(const Vector3& aValue) const {
        switch (_property) {
        case VectorProperty::Position:
            _target->setPosition(aValue);
            break;
        case VectorProperty::LocalPosition:
            _target->setLocalPosition(aValue);
            break;
        case VectorProperty::LocalScale:
            _target->setLocalScale(aValue);
            break;
        }
    }

    Ref<Transform> _target;
    VectorProperty _property;
    int _axis;
    Vector3 _end;
    Vector3 _start{0.0f};
    Vector3 _change{0.0f};
};

// Blends the three angles separately and builds a rotation from them at each step, so a turn can
// exceed a full circle, which a blend between two quaternions cannot express.
class TransformEulerCore final : public TweenCore {
public:
    TransformEulerCore(Transform& aTarget, bool aLocal, const Vector3& aEnd, RotateMode aMode)
        : _target(RefTo(aTarget)), _local(aLocal), _end(aEnd), _mode(aMode) {}

    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _target.Reset();
    }

protected:
    bool TargetAlive() const override { return _target.IsAlive() && TweenCore::TargetAlive(); }
    bool Startup() override {
        _start = _local ? _target->localEulerAngles() : _target->eulerAngles();
        // Relative is tested before the mode, so RotateMode has no effect on a relative rotation:
        // the given angles are added as they are, even beyond 180.
        if (relative) {
            _change = _end;
        } else if (_mode == RotateMode::Fast) {
            // From 350 to 10 degrees the change is 20, not -340. The angles then run up to 370,
            // which is the same rotation as 10.
            for (int i = 0; i < 3; ++i) _change[i] = Mathf::DeltaAngle(_start[i], _end[i]);
        } else {
            // The plain difference keeps whole turns: from 0 to 720 the object spins twice.
            _change = _end - _start;
        }
        return true;
    }
    void Apply(float aEased, float aIncrements) override {
        // The summed angles may leave the 0 to 360 range. With a change of 90, the second
        // Incremental pass ends 180 degrees from the start.
        const Quaternion q = QuaternionMath::Euler(_start + _change * (aEased + aIncrements));
        if (_local)
            _target->setLocalRotation(q);
        else
            _target->setRotation(q);
    }

private:
    Ref<Transform> _target;
    bool _local;
    Vector3 _end;
    RotateMode _mode;
    Vector3 _start{0.0f};
    Vector3 _change{0.0f};
};

// Blends straight between two rotations, so the path does not depend on how either would be split
// into Euler angles.
class TransformQuaternionCore final : public TweenCore {
public:
    TransformQuaternionCore(Transform& aTarget, bool aLocal, const Quaternion& aEnd)
        : _target(RefTo(aTarget)), _local(aLocal), _end(aEnd) {}

    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _target.Reset();
    }

protected:
    bool TargetAlive() const override { return _target.IsAlive() && TweenCore::TargetAlive(); }
    bool Startup() override {
        _start = _local ? _target->localRotation() : _target->rotation();
        // Resolved once and kept apart from _end, so all steps blend towards the same rotation
        // even though the transform turns meanwhile.
        _resolvedEnd = relative ? _start * _end : _end;
        return true;
    }
    // The increments are dropped, so an Incremental loop repeats the same turn from _start on each
    // pass, as Restart does.
    void Apply(float aEased, float) override {
        // Exactly the end rotation at the end (slerp would leave rounding noise).
        const Quaternion q = aEased == 1.0f ? _resolvedEnd : QuaternionMath::SlerpUnclamped(_start, _resolvedEnd, aEased);
        if (_local)
            _target->setLocalRotation(q);
        else
            _target->setRotation(q);
    }

private:
    Ref<Transform> _target;
    bool _local;
    Quaternion _end;
    Quaternion _start = QuaternionMath::Identity();
    Quaternion _resolvedEnd = QuaternionMath::Identity();
};

// Creates the core, sets its duration and hands it over for registration. The arguments are
// forwarded so that the Transform reaches the constructor by reference and the tween drives the
// caller's object, not a copy.
template <class Core, class... Args>
Tween Make(float aDuration, Args&&... aArgs) {
    auto core = std::make_shared<Core>(std::forward<Args>(aArgs)...);
    // Negative and NaN durations both fail the comparison and become 0, which makes SeekBody apply
    // the end value on the first move after any delay.
    core->duration = aDuration > 0.0f ? aDuration : 0.0f;
    return Tweens::Internal::Register(std::move(core));
}

// Puts aEnd into the one component the core will read. The zeros in the others are fillers, not
// targets. aAxis must be 0, 1 or 2, since it is used as an index.
Tween MoveAxis(Transform& aTransform, VectorProperty aProperty, int aAxis, float aEnd, float aDuration) {
    Vector3 end(0.0f);
    end[aAxis] = aEnd;
    return Make<TransformVectorCore>(aDuration, aTransform, aProperty, aAxis, end);
}
} // namespace

Tween TweenMove(Transform& aTransform, const Vector3& aEnd, float aDuration) {
    return Make<TransformVectorCore>(aDuration, aTransform, VectorProperty::Position, kAllAxes, aEnd);
}
Tween TweenMoveX(Transform& aTransform, float aEnd, float aDuration) {
    return MoveAxis(aTransform, VectorProperty::Position, 0, aEnd, aDuration);
}
Tween TweenMoveY(Transform& aTransform, float aEnd, float aDuration) {
    return MoveAxis(aTransform, VectorProperty::Position, 1, aEnd, aDuration);
}
Tween TweenMoveZ(Transform& aTransform, float aEnd, float aDuration) {
    return MoveAxis(aTransform, VectorProperty::Position, 2, aEnd, aDuration);
}

Tween TweenLocalMove(Transform& aTransform, const Vector3& aEnd, float aDuration) {
    return Make<TransformVectorCore>(aDuration, aTransform, VectorProperty::LocalPosition, kAllAxes, aEnd);
}
Tween TweenLocalMoveX(Transform& aTransform, float aEnd, float aDuration) {
    return MoveAxis(aTransform, VectorProperty::LocalPosition, 0, aEnd, aDuration);
}
Tween TweenLocalMoveY(Transform& aTransform, float aEnd, float aDuration) {
    return MoveAxis(aTransform, VectorProperty::LocalPosition, 1, aEnd, aDuration);
}
Tween TweenLocalMoveZ(Transform& aTransform, float aEnd, float aDuration) {
    return MoveAxis(aTransform, VectorProperty::LocalPosition, 2, aEnd, aDuration);
}

Tween TweenScale(Transform& aTransform, const Vector3& aEnd, float aDuration) {
    return Make<TransformVectorCore>(aDuration, aTransform, VectorProperty::LocalScale, kAllAxes, aEnd);
}
// Spreads the factor over the three axes, so 1.5 becomes (1.5, 1.5, 1.5), and calls the vector
// overload.
Tween TweenScale(Transform& aTransform, float aEnd, float aDuration) { return TweenScale(aTransform, Vector3(aEnd), aDuration); }

// The bool passed to the rotation cores picks the space for both reading the start and writing the
// result: false is world, true is local.
Tween TweenRotate(Transform& aTransform, const Vector3& aEulerDegrees, float aDuration, RotateMode aMode) {
    return Make<TransformEulerCore>(aDuration, aTransform, false, aEulerDegrees, aMode);
}
Tween TweenLocalRotate(Transform& aTransform, const Vector3& aEulerDegrees, float aDuration, RotateMode aMode) {
    return Make<TransformEulerCore>(aDuration, aTransform, true, aEulerDegrees, aMode);
}
Tween TweenRotateQuaternion(Transform& aTransform, const Quaternion& aEnd, float aDuration) {
    return Make<TransformQuaternionCore>(aDuration, aTransform, false, aEnd);
}
Tween TweenLocalRotateQuaternion(Transform& aTransform, const Quaternion& aEnd, float aDuration) {
    return Make<TransformQuaternionCore>(aDuration, aTransform, true, aEnd);
}

} // namespace Platform
