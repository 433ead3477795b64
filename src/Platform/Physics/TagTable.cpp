/*
 * Keeps the known tags in the order they were added, built-in names first. Loading passes each
 * string through the same duplicate check as a direct add, so it only ever extends the table.
 */
#include "Platform/Physics/TagTable.h"

#include "Platform/Log/Debug.h"
#include "Platform/Serialization/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {

TagTable::TagTable()
    : _tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {}

bool TagTable::IsDefined(std::string_view aTag) const {
    return std::find(_tags.begin(), _tags.end(), aTag) != _tags.end();
}

void TagTable::Add(std::string aTag) {
    if (aTag.empty() || IsDefined(aTag)) return;
    _tags.push_back(std::move(aTag));
}

bool TagTable::Load(const nlohmann::json& aList) {
    if (!aList.is_array()) {
        Debug::LogWarning("Tags: the tag list is not a list");
        return false;
    }
    // A bad entry does not stop or undo the load: ["Enemy", 5, "Player"] adds Enemy, warns about
    // 5, ignores the built-in Player and returns false.
    bool clean = true;
    for (const auto& entry : aList) {
        if (!entry.is_string()) {
            Debug::LogWarning("Tags: skipped " + DescribeJson(entry));
            clean = false;
            continue;
        }
        Add(entry.get<std::string>());
    }
    return clean;
}

} // namespace Platform
