#pragma once
// Registers the UI components and the sprite asset with the type registry, so templates and
// scenes can name them ("Platform.UI.Image", ...).
namespace Platform::UI {
void RegisterUiTypes();
}
