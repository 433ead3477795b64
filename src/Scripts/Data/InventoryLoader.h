#pragma once
// The inventory store: each model is a JSON text {"id": ..., "records": [{"description": ...,
// "quantity": ...}]} in the preferences store under "Inv_<id>". Save does not flush the store.
#include "Scripts/Data/InventoryModel.h"

#include <string>
#include <string_view>

namespace Zumbrat {

class InventoryLoader {
public:
    static constexpr std::string_view s_Key = "Inv";

    // The stored model, or an empty one carrying aId when none is stored or the stored text
    // does not read (a warning names the key; the damaged entry is left for inspection).
    static InventoryModel Load(const std::string& aId);
    static void Save(const InventoryModel& aModel);
    static std::string GetPath(const std::string& aKey) { return std::string(s_Key) + "_" + aKey; }
};

} // namespace Zumbrat
