#pragma once
// The project's tags: "Untagged" and the built-in ones, plus the game's own (such as "Player")
// from the project settings. GameObject tags are free text; the table says which are known.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class TagTable {
public:
    TagTable(); // "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"

    bool IsDefined(std::string_view aTag) const;
    // Adds a tag; empty or known tags are ignored.
    void Add(std::string aTag);
    const std::vector<std::string>& tags() const { return _tags; }
    // Adds the strings of a JSON list; returns false (with a warning) if it held anything else.
    bool Load(const nlohmann::json& aList);

private:
    std::vector<std::string> _tags;
};

} // namespace Platform
