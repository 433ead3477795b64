/*
 * Turns prop collection into falling tables. AddedToEngine takes the two node lists and hooks Fall
 * to the progress service, so the matching runs inside that service's event. Removal and
 * destruction both unhook through Unsubscribe.
 */
#include "Scripts/Systems/FallTableSystem.h"

#include "Scripts/Systems/ProgressService.h"
#include "Scripts/Systems/Services.h"

#include "Libraries/Hivekit/Core/KivEngine.h"

namespace Zumbrat {

FallTableSystem::~FallTableSystem() { Unsubscribe(); }

void FallTableSystem::AddedToEngine() {
    _falltableNodes = Hivekit::Core::KivEngine::GetNodes<FallingTableNode>();
    _scaleNodes = Hivekit::Core::KivEngine::GetNodes<ScaleNode>();
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _progressService = services->Get<ProgressService>();
    if (_progressService) _progressService->OnCollect.Add(this, &FallTableSystem::Fall);
}

void FallTableSystem::RemovedFromEngine() {
    _falltableNodes.reset();
    Unsubscribe();
}

void FallTableSystem::Unsubscribe() {
    // The pointer is dropped right afterwards, so the destructor's call after a normal removal
    // finds null and does nothing.
    if (_progressService) _progressService->OnCollect.Remove(this, &FallTableSystem::Fall);
    _progressService.reset();
}

void FallTableSystem::Fall(float aExp) {
    (void)aExp;
    if (!_falltableNodes || !_scaleNodes) return;
    for (std::int32_t i = 0; i < _falltableNodes->Count(); ++i) {
        FallingTable* table = (*_falltableNodes)[i].FallingTable.GetIfAlive();
        if (!table) continue;
        for (std::int32_t j = 0; j < _scaleNodes->Count(); ++j) {
            const PickItemCollector* collector = (*_scaleNodes)[j].PickItemCollector.GetIfAlive();
            // The levels must be equal: a table set to 3 stays up at LastSize 2 or 4. Activated
            // keeps a second collector from tipping it again.
            if (!collector || table->Activated || table->LevelToActivate != collector->LastSize) continue;
            table->Activated = true;
            table->Fall();
        }
    }
}

} // namespace Zumbrat
