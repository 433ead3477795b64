#include "Platform/Tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace Platform::TweenDetail {

SequenceCore::SequenceCore() {
    // The timeline itself runs at constant speed; the tweens inside bring their own eases.
    ease = Ease::Linear;
}

void SequenceCore::Insert(double aAt, std::shared_ptr<TweenCore> aChild) {
    aAt = std::max(0.0, aAt);
    aChild->nested = true;
    const double end = aAt + aChild->FullDuration();
    auto at = std::upper_bound(_children.begin(), _children.end(), aAt,
                               [](double aTime, const Entry& e) { return aTime < e.at; });
    _children.insert(at, Entry{aAt, std::move(aChild)});
    lastInsertAt = aAt;
    ExtendTo(end);
}

void SequenceCore::ExtendTo(double aEnd) {
    duration = std::max(duration, aEnd);
    appendAt = std::max(appendAt, aEnd);
}

void SequenceCore::End() {
    if (killed) return;
    TweenCore::End();
    for (auto& e : _children) e.core->End();
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    // The children stay listed (a walk over them may still be unwinding); only what they hold goes.
    for (auto& e : _children) e.core->ReleaseCallbacks();
}

void SequenceCore::PassAndLocal(double aTime, double& aPass, double& aLocal) const {
    if (aTime <= 0.0) {
        aPass = 0.0;
        aLocal = 0.0;
        return;
    }
    aPass = std::ceil(aTime / duration) - 1.0;
    aLocal = aTime - aPass * duration;
    if (aLocal > duration) { // rounding
        aPass += 1.0;
        aLocal = aTime - aPass * duration;
    }
}

void SequenceCore::SeekBody(double aFrom, double aTo) {
    if (duration <= 0.0) {
        // Only zero-length content (callbacks, instant tweens), all at time 0.
        if (aTo >= aFrom) SeekChildren(aFrom < 0.0 ? kBeforeStart : 0.0, 0.0);
        return;
    }
    const double full = BodyDuration();
    if (aTo >= aFrom) {
        const double to = std::min(aTo, full);
        if (aFrom >= 0.0 && aFrom >= to) return;
        double firstPass = 0.0, fromLocal = kBeforeStart;
        if (aFrom >= 0.0) PassAndLocal(aFrom, firstPass, fromLocal);
        double lastPass = 0.0, toLocal = 0.0;
        PassAndLocal(to, lastPass, toLocal);
        for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
            const double a = pass == firstPass ? fromLocal : kBeforeStart;
            const double b = pass == lastPass ? toLocal : duration;
            SeekPass(pass, a, b);
            if (killed) return;
        }
        return;
    }
    // Backwards: only when this sequence is nested in a Yoyo parent. A move back across one of
    // this sequence's own pass boundaries is taken as a move within the target pass.
    double fromPass = 0.0, fromLocal = 0.0, toPass = 0.0, toLocal = 0.0;
    PassAndLocal(std::clamp(aFrom, 0.0, full), fromPass, fromLocal);
    PassAndLocal(std::max(aTo, 0.0), toPass, toLocal);
    if (fromPass != toPass) fromLocal = duration;
    SeekPass(toPass, fromLocal, toLocal);
}

double SequenceCore::MapTime(double aLocal) const {
    if (aLocal < 0.0) return aLocal;
    if (!customEase && ease == Ease::Linear) return aLocal;
    return duration * static_cast<double>(EasedAt(static_cast<float>(aLocal / duration)));
}

void SequenceCore::SeekPass(double aPass, double aFrom, double aTo) {
    const bool backwards = loopType == LoopType::Yoyo && std::fmod(aPass, 2.0) == 1.0;
    if (!backwards) {
        SeekChildren(MapTime(aFrom), MapTime(aTo));
        return;
    }
    // A backward pass starts at the end of the timeline.
    const double from = aFrom < 0.0 ? duration : duration - MapTime(aFrom);
    SeekChildren(from, duration - MapTime(aTo));
}

void SequenceCore::SeekChildren(double aFrom, double aTo) {
    if (aTo >= aFrom) {
        for (auto& e : _children) {
            TweenCore& child = *e.core;
            const double childTo = aTo - e.at;
            if (childTo < 0.0) break; // the rest starts later
            if (child.killed) continue;
            const double childFrom = aFrom - e.at;
            const double childFull = child.FullDuration();
            if (childFrom > childFull || (childFrom == childFull && child.started)) continue;
            child.Seek(childFrom, childTo);
            if (child.targetLost) {
                // A destroyed target ends the whole sequence, silently.
                LoseTarget();
                return;
            }
            if (killed) return;
        }
        return;
    }
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        TweenCore& child = *it->core;
        if (child.killed) continue;
        const double childFrom = aFrom - it->at;
        const double childTo = aTo - it->at;
        if (childFrom < 0.0 || childTo > child.FullDuration()) continue;
        child.Seek(childFrom, childTo);
        if (child.targetLost) {
            LoseTarget();
            return;
        }
        if (killed) return;
    }
}

} // namespace Platform::TweenDetail
