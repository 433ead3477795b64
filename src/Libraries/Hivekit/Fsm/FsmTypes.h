#pragma once
// Registers the state machine's types (KivFsmPreset, KivFsmAgent, KivFsmState) with the
// serialization registry, so preset assets and templates can name them. Safe to call more than once.
namespace Hivekit::Fsm {

void RegisterFsmTypes();

} // namespace Hivekit::Fsm
