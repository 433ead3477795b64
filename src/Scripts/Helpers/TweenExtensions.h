#pragma once
// KillMe: stops a tween where it stands. Kept beside the tweening platform's own names (a
// separate family from Zumbrat::Extensions) so call sites read t.KillMe() as KillMe(t).
#include "Platform/Tween/Tween.h"

namespace Platform::Extensions {

// Kills the tween without completing it when it is set and still active; otherwise nothing.
// A handle to a finished tween reads inactive, so this never reaches another tween.
inline void KillMe(Tween aTween) {
    if (aTween && aTween.IsActive()) aTween.Kill(false);
}

} // namespace Platform::Extensions
