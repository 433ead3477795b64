#include "Scripts/Triggers/ActionList.h"

#include "Scripts/Triggers/ActionRun.h"

namespace Zumbrat {

void ActionList::CallAction(const Platform::Ref<Platform::GameObject>& aCaller) {
    if (once && _isCalled) return;
    for (ActionItem& item : list) {
        item.isCalled = false;
        item.Caller = aCaller;
    }
    StartRun(RunActionList(*this, list));
    _isCalled = true;
}

void ActionList::OnDestroy() {
    // The runs' copies of the items hold the callers too.
    StopAllRuns();
    for (ActionItem& item : list) item.Caller.Reset();
}

} // namespace Zumbrat
