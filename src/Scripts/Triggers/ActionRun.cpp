/*
 * Carries out action items: a coroutine walks the list in order, and a plain function applies one
 * item to its target. Each delay starts only after the item before it is done, so delays of 1 and
 * 2 seconds act at about 1 and 3 seconds.
 */
#include "Scripts/Triggers/ActionRun.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

#include <string>

namespace Zumbrat {

void ApplyActionItem(const Platform::Behaviour& aOwner, const ActionItem& aItem) {
    InteractiveBehaviour* target = aItem.target.GetIfAlive();
    if (!target) {
        A::Warning("Can't find target for `" + aOwner.gameObject().name() + "`.");
        return;
    }
    switch (aItem.mode) {
    case ActionMode::Disable: target->SetActivity(false); break;
    case ActionMode::Enable: target->SetActivity(true); break;
    case ActionMode::Call: target->CallAction(aItem.Caller, aItem.port, aItem.arguments); break;
    }
}

Platform::Run RunActionList(const Platform::Behaviour& aOwner, std::vector<ActionItem>& aList) {
    const std::size_t count = aList.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Code may shorten the list while a run waits; the run ends where the list does.
        if (i >= aList.size()) co_return;
        // Copied before the wait, so changes made to the item during its delay are not acted on,
        // and the write-back replaces them.
        ActionItem item = aList[i];
        co_await Platform::WaitSeconds{item.delay};
        // If the list shrank past this index during the delay, the item is not carried out.
        if (i >= aList.size()) co_return;
        ApplyActionItem(aOwner, item);
        item.Caller.Reset();
        item.isCalled = true;
        aList[i] = item;
    }
}

} // namespace Zumbrat
