/*
 * Builds a timeline by placing tweens, gaps and callbacks on a shared SequenceCore. Every edit
 * passes through Editable, so building must finish before the sequence is first seeked or killed;
 * later edits log a warning and change nothing.
 */
#include "Platform/Tween/Sequence.h"

#include "Platform/Log/Debug.h"
#include "Platform/Tween/SequenceCore.h"
#include "Platform/Tween/Tweens.h"

#include <algorithm>
#include <memory>

namespace Platform {

Sequence Sequence::Create() {
    auto core = std::make_shared<TweenDetail::SequenceCore>();
    Tweens::Internal::Register(core);
    return Sequence(std::move(core));
}

// Returns null silently without a core, and with a warning once started or ended. The pointer is
// borrowed from _core.
TweenDetail::SequenceCore* Sequence::Editable() {
    if (!_core) return nullptr;
    auto* sequence = static_cast<TweenDetail::SequenceCore*>(_core.get());
    if (sequence->seeked || sequence->killed) {
        Debug::LogWarning("A sequence cannot change once it has started or ended.");
        return nullptr;
    }
    return sequence;
}

bool Sequence::Place(double aAt, const Tween& aTween) {
    auto* sequence = Editable();
    if (!sequence) return false;
    const auto& child = aTween.Core();
    // The null test must come first. A sequence cannot contain itself, and a nested child already
    // has a parent.
    if (!child || child.get() == sequence || child->seeked || child->killed || child->nested) {
        Debug::LogWarning("Only a tween that has not started, ended or joined a sequence can be added to a sequence.");
        return false;
    }
    if (child->IsInfinite()) {
        Debug::LogWarning("A tween inside a sequence cannot loop forever; it plays once.");
        // This changes the tween's own core, so other handles to it see the single loop too.
        child->loops = 1;
    }
    sequence->Insert(aAt, child);
    return true;
}

Sequence& Sequence::Append(const Tween& aTween) {
    // The cursor is read only from an editable sequence, so a refused call warns once, before
    // Place.
    if (auto* sequence = Editable()) Place(sequence->appendAt, aTween);
    return *this;
}

Sequence& Sequence::Join(const Tween& aTween) {
    if (auto* sequence = Editable()) Place(sequence->lastInsertAt, aTween);
    return *this;
}

Sequence& Sequence::Insert(float aAtSeconds, const Tween& aTween) {
    // With 0.0 as first argument, std::max turns NaN into 0 as well as negative times.
    Place(std::max(0.0, static_cast<double>(aAtSeconds)), aTween);
    return *this;
}

Sequence& Sequence::AppendInterval(float aSeconds) {
    if (auto* sequence = Editable()) {
        // A Join after the gap starts where the gap starts: with appendAt at 3 and 2 seconds, at
        // 3.
        sequence->lastInsertAt = sequence->appendAt;
        sequence->ExtendTo(sequence->appendAt + std::max(0.0, static_cast<double>(aSeconds)));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> aCallback) {
    if (auto* sequence = Editable())
        sequence->Insert(sequence->appendAt, std::make_shared<TweenDetail::CallbackCore>(std::move(aCallback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float aAtSeconds, std::function<void()> aCallback) {
    if (auto* sequence = Editable()) {
        sequence->Insert(std::max(0.0, static_cast<double>(aAtSeconds)),
                         std::make_shared<TweenDetail::CallbackCore>(std::move(aCallback)));
    }
    return *this;
}

} // namespace Platform
