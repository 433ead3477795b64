#pragma once
// Registers the screens' view components for templates (with the game's other types).
namespace Zumbrat {

void RegisterUiTypes();

} // namespace Zumbrat
