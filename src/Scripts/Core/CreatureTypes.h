#pragma once
// Registers the creature's components, the level settings and the level prop components with
// the serialization registry, so level scenes and templates can name them. Safe to call more
// than once.
namespace Zumbrat {

void RegisterCreatureTypes();

} // namespace Zumbrat
