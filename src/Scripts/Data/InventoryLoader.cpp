/*
 * Turns an inventory into JSON text in the preferences store and back. Both directions build the
 * entry's key with GetPath, so a model is found again only under the id it was saved with. Reading
 * checks each field on its own and keeps the default where the type does not fit.
 */
#include "Scripts/Data/InventoryLoader.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace Zumbrat {

InventoryModel InventoryLoader::Load(const std::string& aId) {
    const std::string key = GetPath(aId);
    InventoryModel model{aId, {}};
    if (!Platform::PlayerPrefs::HasKey(key)) return model;
    // With exceptions off, broken text gives a discarded value, which is not an object, so the
    // check below catches it together with valid JSON of another kind, such as an array.
    const nlohmann::json json = nlohmann::json::parse(Platform::PlayerPrefs::GetString(key), nullptr, false);
    if (!json.is_object()) {
        A::Warning("Inventory `" + key + "` does not read; an empty inventory is used.");
        return model;
    }
    if (const auto id = json.find("id"); id != json.end() && id->is_string()) model.id = id->get<std::string>();
    if (const auto records = json.find("records"); records != json.end() && records->is_array()) {
        for (const nlohmann::json& record : *records) {
            if (!record.is_object()) continue;
            InventoryRecord item;
            if (const auto d = record.find("description"); d != record.end() && d->is_string()) item.description = d->get<std::string>();
            // A quantity of 2.5 or "3" fails the integer test, and the record stays in the list
            // with quantity 0.
            if (const auto q = record.find("quantity"); q != record.end() && q->is_number_integer()) item.quantity = q->get<int>();
            model.records.push_back(std::move(item));
        }
    }
    return model;
}

void InventoryLoader::Save(const InventoryModel& aModel) {
    // Starting from an explicit array makes an empty inventory save as [] and not as null.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const InventoryRecord& record : aModel.records)
        records.push_back({{"description", record.description}, {"quantity", record.quantity}});
    const nlohmann::ordered_json json = {{"id", aModel.id}, {"records", records}};
    Platform::PlayerPrefs::SetString(GetPath(aModel.id), json.dump());
}

} // namespace Zumbrat
