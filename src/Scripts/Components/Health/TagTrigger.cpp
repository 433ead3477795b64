/*
 * Start settles targetTag once, and both trigger callbacks then ask Matches before raising their
 * event.
 */
#include "Scripts/Components/Health/TagTrigger.h"

#include "Platform/Scene/GameObject.h"
#include "Scripts/StaticData/StringData.h"

#include <algorithm>
#include <cctype>

namespace Zumbrat {

void TagTrigger::Start() {
    // all_of is true for an empty string, so an empty tag counts as blank too; isspace is
    // undefined for negative values, hence the unsigned char.
    const bool blank = std::all_of(targetTag.begin(), targetTag.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) targetTag = std::string(StringData::TagUntagged);
}

bool TagTrigger::Matches(const Platform::Ref<Platform::Collider>& aOther) const {
    return aOther && aOther->HasGameObject() && aOther->gameObject().tag() == targetTag;
}

void TagTrigger::OnTriggerEnter(const Platform::Ref<Platform::Collider>& aOther) {
    if (Matches(aOther)) EventEnter.Invoke(aOther);
}

void TagTrigger::OnTriggerExit(const Platform::Ref<Platform::Collider>& aOther) {
    if (Matches(aOther)) EventExit.Invoke(aOther);
}

} // namespace Zumbrat
