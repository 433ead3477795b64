#pragma once
// One stored inventory: its id and what it holds (resource names with quantities).
#include <string>
#include <vector>

namespace Zumbrat {

struct InventoryRecord {
    std::string description; // a resource name
    int quantity = 0;
};

struct InventoryModel {
    std::string id;
    std::vector<InventoryRecord> records;
};

} // namespace Zumbrat
