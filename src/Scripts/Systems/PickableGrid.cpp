#include "Scripts/Systems/PickableGrid.h"

#include "Scripts/Components/PickItems/Pickable.h"

#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
    _cellCount = 0;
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
        RoomFor(_entries.size());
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

std::size_t PickableGrid::HomeOf(CellKey aKey) const {
    // A 64-bit mix, so neighbouring cells spread over the table.
    std::uint64_t h = static_cast<std::uint64_t>(aKey);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & (_cells.size() - 1);
}

std::size_t PickableGrid::FindCell(CellKey aKey) const {
    if (_cells.empty()) return kNoPlace;
    const std::size_t mask = _cells.size() - 1;
    for (std::size_t i = HomeOf(aKey);; i = (i + 1) & mask) {
        const Cell& c = _cells[i];
        if (!c.used) return kNoPlace;
        if (c.key == aKey) return i;
    }
}

std::size_t PickableGrid::InsertCell(CellKey aKey) {
    const std::size_t mask = _cells.size() - 1;
    std::size_t i = HomeOf(aKey);
    while (_cells[i].used) i = (i + 1) & mask;
    _cells[i] = Cell{aKey, kNone, true};
    ++_cellCount;
    return i;
}

void PickableGrid::EraseCell(std::size_t aPlace) {
    // Backward shift: the cells after it that could sit earlier move up, so no probe meets a gap
    // before its cell.
    const std::size_t mask = _cells.size() - 1;
    std::size_t hole = aPlace;
    for (std::size_t j = (hole + 1) & mask; _cells[j].used; j = (j + 1) & mask) {
        const std::size_t home = HomeOf(_cells[j].key);
        // Movable when its home is not in the wrapped range (hole, j].
        const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (between) continue;
        _cells[hole] = _cells[j];
        hole = j;
    }
    _cells[hole] = Cell{};
    --_cellCount;
}

void PickableGrid::RoomFor(std::size_t aEntries) {
    // At most one cell per placed prop (the odd cell of props at no finite place is one of them).
    std::size_t wanted = 16;
    while (wanted < 2 * aEntries + 2) wanted *= 2;
    if (_cells.size() >= wanted) return;
    std::vector<Cell> old = std::move(_cells);
    _cells.assign(wanted, Cell{});
    _cellCount = 0;
    for (const Cell& c : old) {
        if (!c.used) continue;
        _cells[InsertCell(c.key)].head = c.head;
    }
}

void PickableGrid::Take(std::size_t aPlace, std::vector<Slot>& aOut) const {
    for (Slot s = _cells[aPlace].head; s != kNone; s = _entries[s].nextInCell) aOut.push_back(s);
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
    std::size_t place = FindCell(key);
    if (place == kNoPlace) place = InsertCell(key);
    Cell& cell = _cells[place];
    e.cell = key;
    e.prevInCell = kNone;
    e.nextInCell = cell.head;
    if (cell.head != kNone) _entries[cell.head].prevInCell = aSlot;
    cell.head = aSlot;
    e.placed = true;
}

void PickableGrid::Unplace(Slot aSlot) {
    Entry& e = _entries[aSlot];
    if (!e.placed) return;
    e.placed = false;
    if (e.nextInCell != kNone) _entries[e.nextInCell].prevInCell = e.prevInCell;
    if (e.prevInCell != kNone) {
        _entries[e.prevInCell].nextInCell = e.nextInCell;
    } else if (const std::size_t place = FindCell(e.cell); place != kNoPlace) {
        _cells[place].head = e.nextInCell;
        // An emptied cell leaves the table: its place is free for the next cell entered.
        if (e.nextInCell == kNone) EraseCell(place);
    }
    e.prevInCell = e.nextInCell = kNone;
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
    // A little wider than asked, so no rounding of the caller's distances reaches past it.
    const float reach = std::fabs(aRadius) * 1.01f + 0.01f;
    const int x0 = CellOf(aCenter.x - reach);
    const int x1 = CellOf(aCenter.x + reach);
    const int z0 = CellOf(aCenter.z - reach);
    const int z1 = CellOf(aCenter.z + reach);
    const bool bounded = x0 != kNoCell && x1 != kNoCell && z0 != kNoCell && z1 != kNoCell;
    const double cells = bounded ? (static_cast<double>(x1) - x0 + 1.0) * (static_cast<double>(z1) - z0 + 1.0) : 0.0;
    if (!bounded || cells > static_cast<double>(_cellCount)) {
        // Wider than the cells there are (or no point to search round): every prop.
        for (std::size_t i = 0; i < _cells.size(); ++i)
            if (_cells[i].used) Take(i, aOut);
    } else {
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                if (const std::size_t place = FindCell(KeyOf(x, z)); place != kNoPlace) Take(place, aOut);
            }
        }
        if (const std::size_t place = FindCell(KeyOf(kNoCell, kNoCell)); place != kNoPlace) Take(place, aOut);
    }
    for (const Slot slot : aAlso)
        if (slot < _entries.size() && _entries[slot].placed) aOut.push_back(slot);
    std::sort(aOut.begin(), aOut.end(), [this](Slot aA, Slot aB) { return _entries[aA].order < _entries[aB].order; });
    aOut.erase(std::unique(aOut.begin(), aOut.end()), aOut.end());
}

Pickable* PickableGrid::PropAt(Slot aSlot) const { return aSlot < _entries.size() ? _entries[aSlot].prop : nullptr; }

} // namespace Zumbrat
