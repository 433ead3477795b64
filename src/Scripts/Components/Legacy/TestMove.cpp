/*
 * Each step is a share of the remaining gap, so it shrinks as Target nears: 3% for a 0.02 s frame
 * at Speed 1.5.
 */
#include "Scripts/Components/Legacy/TestMove.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"

void TestMove::Update() {
    if (!Target) {
        if (!_warned) A::Warning("`" + name() + "` has no Target; it stays put", "[TestMove]");
        _warned = true;
        return;
    }
    transform().Translate((Target->position() - transform().position()) * Speed * Platform::Time::deltaTime());
}
