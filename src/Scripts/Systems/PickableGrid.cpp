#include "Scripts/Systems/PickableGrid.h"

#include "Scripts/Components/PickItems/Pickable.h"

#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zumbrat {
namespace {

using Platform::Transform;

// Props at a position that is not finite have no cell on the ground; they sit in one cell of
// their own that every search visits.
constexpr int kNoCell = std::numeric_limits<int>::min();
// Cell indices are kept well inside int so that a range round any position still fits.
constexpr float kCellLimit = 1.0e9f;

} // namespace

PickableGrid::~PickableGrid() {
    // Only what the grid holds itself: this may run as the context ends, when the transforms'
    // lists are gone.
    if (_nodes) {
        _nodes->EventNodeAdded.Remove(this, &PickableGrid::OnNodeAdded);
        _nodes->EventNodeRemoved.Remove(this, &PickableGrid::OnNodeRemoved);
    }
    for (Entry& e : _entries)
        if (e.transform) e.transform->RemoveWatcher(Transform::Watcher::Gameplay);
}

void PickableGrid::Attach(std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> aNodes) {
    Detach();
    _nodes = std::move(aNodes);
    if (!_nodes) return;
    for (std::int32_t i = 0; i < _nodes->Count(); ++i) Add(*_nodes->At(i));
    _nodes->EventNodeAdded.Add(this, &PickableGrid::OnNodeAdded);
    _nodes->EventNodeRemoved.Add(this, &PickableGrid::OnNodeRemoved);
}

void PickableGrid::Detach() {
    if (_nodes) {
        _nodes->EventNodeAdded.Remove(this, &PickableGrid::OnNodeAdded);
        _nodes->EventNodeRemoved.Remove(this, &PickableGrid::OnNodeRemoved);
    }
    for (Entry& e : _entries)
        if (e.transform) e.transform->RemoveWatcher(Transform::Watcher::Gameplay);
    _nodes.reset();
    _entries.clear();
    _free.clear();
    _byNode.clear();
    _byTransform.clear();
    _cells.clear();
}

void PickableGrid::OnNodeAdded(PickableNode& aNode) { Add(aNode); }

void PickableGrid::OnNodeRemoved(PickableNode& aNode) {
    const auto it = _byNode.find(&aNode);
    if (it == _byNode.end()) return;
    const Slot slot = it->second;
    _byNode.erase(it);
    Entry& e = _entries[slot];
    Unplace(slot);
    if (e.transform) {
        e.transform->RemoveWatcher(Transform::Watcher::Gameplay);
        const auto [first, last] = _byTransform.equal_range(e.transform.Get());
        for (auto t = first; t != last; ++t) {
            if (t->second == slot) {
                _byTransform.erase(t);
                break;
            }
        }
    }
    e = Entry{};
    _free.push_back(slot);
}

void PickableGrid::Add(const PickableNode& aNode) {
    // A node added twice is indexed once.
    if (_byNode.contains(&aNode)) return;
    Slot slot;
    if (_free.empty()) {
        slot = static_cast<Slot>(_entries.size());
        _entries.emplace_back();
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    _byNode.emplace(&aNode, slot);
    Entry& e = _entries[slot];
    e.order = _nextOrder++;
    e.prop = aNode.Pickable.Get();
    if (e.prop == nullptr || !e.prop->HasGameObject()) {
        e.prop = nullptr; // a walk of the list passes over it too
        return;
    }
    e.transform = Platform::RefTo(&e.prop->transform());
    e.transform->AddWatcher(Transform::Watcher::Gameplay);
    _byTransform.emplace(e.transform.Get(), slot);
    Place(slot);
}

int PickableGrid::CellOf(float aCoordinate) {
    if (!std::isfinite(aCoordinate)) return kNoCell;
    const float cell = std::floor(aCoordinate / kCellSize);
    return static_cast<int>(std::clamp(cell, -kCellLimit, kCellLimit));
}

PickableGrid::CellKey PickableGrid::KeyOf(int aX, int aZ) {
    return static_cast<CellKey>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(aX)) << 32) |
                                static_cast<std::uint32_t>(aZ));
}

void PickableGrid::Place(Slot aSlot) {
    Entry& e = _entries[aSlot];
    const Platform::Vector3 position = e.transform->position();
    int x = CellOf(position.x);
    int z = CellOf(position.z);
    if (x == kNoCell || z == kNoCell) x = z = kNoCell;
    const CellKey key = KeyOf(x, z);
    if (e.placed && e.cell == key) return;
    Unplace(aSlot);
    std::vector<Slot>& cell = _cells[key];
    e.cell = key;
    e.indexInCell = static_cast<std::uint32_t>(cell.size());
    e.placed = true;
    cell.push_back(aSlot);
}

void PickableGrid::Unplace(Slot aSlot) {
    Entry& e = _entries[aSlot];
    if (!e.placed) return;
    e.placed = false;
    const auto it = _cells.find(e.cell);
    if (it == _cells.end()) return;
    std::vector<Slot>& cell = it->second;
    const Slot last = cell.back();
    cell[e.indexInCell] = last;
    _entries[last].indexInCell = e.indexInCell;
    cell.pop_back();
    // Emptied cells stay: a prop moving back and forth over a cell edge allocates nothing.
}

void PickableGrid::Refresh() {
    const std::vector<Transform*>& changed = Transform::ChangedWatched(Transform::Watcher::Gameplay);
    for (const Transform* t : changed) {
        const auto [first, last] = _byTransform.equal_range(t);
        for (auto it = first; it != last; ++it) Place(it->second);
    }
    Transform::ClearChangedWatched(Transform::Watcher::Gameplay);
}

void PickableGrid::Near(const Platform::Vector3& aCenter, float aRadius, std::span<const Slot> aAlso,
                        std::vector<Slot>& aOut) {
    aOut.clear();
    if (!_nodes) return;
    Refresh();
    const auto take = [&](const std::vector<Slot>& aCell) { aOut.insert(aOut.end(), aCell.begin(), aCell.end()); };
    // A little wider than asked, so no rounding of the caller's distances reaches past it.
    const float reach = std::fabs(aRadius) * 1.01f + 0.01f;
    const int x0 = CellOf(aCenter.x - reach);
    const int x1 = CellOf(aCenter.x + reach);
    const int z0 = CellOf(aCenter.z - reach);
    const int z1 = CellOf(aCenter.z + reach);
    const bool bounded = x0 != kNoCell && x1 != kNoCell && z0 != kNoCell && z1 != kNoCell;
    const double cells = bounded ? (static_cast<double>(x1) - x0 + 1.0) * (static_cast<double>(z1) - z0 + 1.0) : 0.0;
    if (!bounded || cells > static_cast<double>(_cells.size())) {
        // Wider than the cells there are (or no point to search round): every prop.
        for (const auto& [key, cell] : _cells) take(cell);
    } else {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                if (const auto it = _cells.find(KeyOf(x, z)); it != _cells.end()) take(it->second);
            }
        }
        if (const auto it = _cells.find(KeyOf(kNoCell, kNoCell)); it != _cells.end()) take(it->second);
    }
    for (const Slot slot : aAlso)
        if (slot < _entries.size() && _entries[slot].placed) aOut.push_back(slot);
    std::sort(aOut.begin(), aOut.end(), [this](Slot aA, Slot aB) { return _entries[aA].order < _entries[aB].order; });
    aOut.erase(std::unique(aOut.begin(), aOut.end()), aOut.end());
}

Pickable* PickableGrid::PropAt(Slot aSlot) const { return aSlot < _entries.size() ? _entries[aSlot].prop : nullptr; }

} // namespace Zumbrat
