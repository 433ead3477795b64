#pragma once
// The run of an action list, shared by ActionList and TriggerBehaviour: the item count is taken
// once; each item is copied, waited for (its delay in scaled time, at least one frame), acted
// on, marked done (Caller cleared, isCalled set) and written back. A missing target is logged
// ("Can't find target for `<owner>`.") and the run goes on. The run belongs to its owner, which
// holds the list, and ends with it; runs started while one is going are independent.
#include "Scripts/Triggers/ActionItem.h"

#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"

#include <vector>

namespace Zumbrat {

Platform::Run RunActionList(const Platform::Behaviour& aOwner, std::vector<ActionItem>& aList);

// One item's action on its target.
void ApplyActionItem(const Platform::Behaviour& aOwner, const ActionItem& aItem);

} // namespace Zumbrat
