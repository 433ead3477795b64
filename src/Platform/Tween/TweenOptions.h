#pragma once
// Small option enums of the tweening platform.

namespace Platform {

// How a looping tween starts its next pass.
enum class LoopType {
    Restart,     // from the start value again
    Yoyo,        // every second pass plays backwards (time reversed, same ease)
    Incremental, // each pass continues from where the previous one ended (plain tweens only)
};

// How an Euler-angle rotation tween reaches its target.
enum class RotateMode {
    Fast,          // the shortest way: each angle's change wrapped into (-180, 180]
    FastBeyond360, // the literal difference of the angles, so a change of 720 turns twice
};

} // namespace Platform
