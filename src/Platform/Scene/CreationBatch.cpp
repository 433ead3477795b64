/*
 * Ties a creation batch to a scope: construction raises the registry's batch depth, destruction
 * lowers it, and calls may nest.
 */
#include "Platform/Scene/CreationBatch.h"

#include "Platform/Scene/BehaviourRegistry.h"

namespace Platform {

CreationBatch::CreationBatch() { BehaviourRegistry::OpenBatch(); }
CreationBatch::~CreationBatch() { BehaviourRegistry::CloseBatch(); }
bool CreationBatch::IsOpen() { return BehaviourRegistry::BatchOpen(); }
void CreationBatch::AddEndHandler(void (*aHandler)()) { BehaviourRegistry::AddBatchEndHandler(aHandler); }

} // namespace Platform
