#pragma once
// Internal: the timeline behind a Sequence handle. Children sit at start times on the timeline;
// moving the sequence's playhead moves every child whose span the move touches, in start order
// (reverse start order when moving backwards), so a large step still lands every child it passes
// on its end value and fires its completion.
#include "Platform/Tween/TweenCore.h"

#include <memory>
#include <vector>

namespace Platform::TweenDetail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Places aChild at aAt seconds (its own delay counts from there). Kept in start order; equal
    // starts keep insertion order.
    void Insert(double aAt, std::shared_ptr<TweenCore> aChild);
    // Extends the timeline without content (an interval).
    void ExtendTo(double aEnd);

    // Where Append puts the next child, and where the latest child starts (for Join).
    double appendAt = 0.0;
    double lastInsertAt = 0.0;

    void End() override;
    void ReleaseCallbacks() override;

protected:
    void SeekBody(double aFrom, double aTo) override;

private:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<TweenCore> core;
    };

    // Moves within pass aPass from local time aFrom to aTo (aFrom < 0: from the pass's start).
    void SeekPass(double aPass, double aFrom, double aTo);
    void SeekChildren(double aFrom, double aTo);
    double MapTime(double aLocal) const;
    // The pass and the time within it of body time aTime; a pass boundary belongs to the pass
    // that ends there.
    void PassAndLocal(double aTime, double& aPass, double& aLocal) const;

    std::vector<Entry> _children;
};

} // namespace Platform::TweenDetail
