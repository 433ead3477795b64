#pragma once
// Registers the types of the game's dormant kits (health, damage and drops, pick items and
// inventories, the legacy line and scale scripts, the developer tools, the unread configuration
// assets), so scenes and templates can place them. Called by RegisterGameTypes.
namespace Zumbrat {

void RegisterKitTypes();

} // namespace Zumbrat
