#pragma once
// PickableGrid: the props of the pickable node list in square cells over the ground (x and z),
// so a search round a point looks at the props in the cells near it instead of at every prop.
//
// A prop's cell follows its world position: the grid watches the props' transforms and moves the
// props whose transforms changed when it is next asked (a level's props mostly lie still, and a
// growth, which rescales the whole world, moves each once). Props come and go with the node list.
// Candidates come back in the order of the node list, as a walk of the list would meet them.
//
// One grid at a time: it is the only reader of the transforms' gameplay changed list.
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Platform {
class Transform;
}

namespace Zumbrat {

class Pickable;

class PickableGrid {
public:
    // A prop's place in the grid; stays valid while the prop is in the list. A slot handed back
    // after its prop left reads no prop, or another prop that joined since.
    using Slot = std::uint32_t;
    static constexpr float kCellSize = 4.0f;

    PickableGrid() = default;
    ~PickableGrid();
    PickableGrid(const PickableGrid&) = delete;
    PickableGrid& operator=(const PickableGrid&) = delete;

    // Indexes the nodes of aNodes and follows the list from now on (null: none).
    void Attach(std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> aNodes);
    void Detach();

    // Into aOut (cleared first): the props of every cell within aRadius of aCenter on the ground
    // (a superset of the props that close to it), and the props of aAlso still in the list,
    // each once, in node-list order. Moves the props that changed since the last call first.
    void Near(const Platform::Vector3& aCenter, float aRadius, std::span<const Slot> aAlso, std::vector<Slot>& aOut);
    // The prop in aSlot, or nullptr when the slot holds none.
    Pickable* PropAt(Slot aSlot) const;
    // Props indexed.
    std::size_t size() const { return _byNode.size(); }

private:
    using CellKey = std::int64_t;
    static constexpr Slot kNone = ~Slot{0};
    static constexpr std::size_t kNoPlace = ~std::size_t{0};
    struct Entry {
        Pickable* prop = nullptr; // non-owning; nullptr when free or when the node has no prop
        Platform::Ref<Platform::Transform> transform; // watched while indexed
        std::uint64_t order = 0; // rises with each node that joins: node-list order
        CellKey cell = 0;
        // The cell's props form a list through their entries, so a cell holds no storage.
        Slot prevInCell = kNone;
        Slot nextInCell = kNone;
        bool placed = false;
    };
    // A cell with props in it, in an open-addressed table (linear probing; a cell that empties
    // leaves the table). The table keeps at least twice as many places as there are entries, and
    // a cell holds at least one prop, so it grows only as props join, never as they move.
    struct Cell {
        CellKey key = 0;
        Slot head = kNone;
        bool used = false;
    };

    void OnNodeAdded(PickableNode& aNode);
    void OnNodeRemoved(PickableNode& aNode);
    void Add(const PickableNode& aNode);
    void Place(Slot aSlot);
    void Unplace(Slot aSlot);
    void Refresh();
    static CellKey KeyOf(int aX, int aZ);
    std::size_t HomeOf(CellKey aKey) const;
    std::size_t FindCell(CellKey aKey) const; // kNoPlace when no prop is in it
    std::size_t InsertCell(CellKey aKey);      // there must be room (see RoomFor)
    void EraseCell(std::size_t aPlace);
    void RoomFor(std::size_t aEntries);
    // Appends the props of the cell at aPlace.
    void Take(std::size_t aPlace, std::vector<Slot>& aOut) const;
    static int CellOf(float aCoordinate);

    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _nodes;
    std::vector<Entry> _entries;
    std::vector<Slot> _free;
    std::unordered_map<const PickableNode*, Slot> _byNode;
    std::unordered_multimap<const Platform::Transform*, Slot> _byTransform;
    std::vector<Cell> _cells; // a power of two long, or empty
    std::size_t _cellCount = 0;
    std::uint64_t _nextOrder = 0;
};

} // namespace Zumbrat
