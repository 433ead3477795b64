#pragma once
// The game's currencies. Saved as their number, so the values never change.
namespace Zumbrat {

enum class Currency : int { None = 0, Coins = 1 };

} // namespace Zumbrat
