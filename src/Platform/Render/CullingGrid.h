#pragma once
// CullingGrid: where the scene renderer's renderers lie, so a frame visits the part of the level
// its views can reach instead of every renderer.
//
// Each slot (an index of the draw order) has a world sphere (centre, radius) or none. Bounded
// slots sit in square cells over the ground plane (x, z) by their centre; the cells are the
// leaves of a quadtree whose every node keeps the box round the spheres below it. A sphere that
// moves marks its cell and the nodes above it stale, and only stale nodes are measured again,
// so a steady frame pays for what moved. Slots outside the laid-out area sit in the nearest
// edge cell (the boxes follow what the cells hold, so they stay exact). Spheres larger than a
// cell (grounds, walls) and slots without a sphere are kept in lists of their own that every
// query hands back.
//
// A query hands back the slots of every node whose box the caller's test keeps: a superset of
// what is visible, which the caller then tests sphere by sphere. Lists keep their capacity, so a
// steady frame allocates nothing.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class CullingGrid {
public:
    // The box round some spheres; empty when min > max.
    struct Box {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        bool empty() const { return min.x > max.x; }
    };

    // Forgets every slot and makes aSlots of them, none bounded and not yet placed.
    void Reset(std::size_t aSlots);
    // Before Layout: the slot's sphere (xyz centre, w radius), or none.
    void Store(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded);
    // Lays the cells out over the stored spheres and places every slot.
    void Layout();
    // After Layout: the slot's sphere is now aSphere (or it has none). Nothing happens when it
    // is unchanged; true when it changed.
    bool Move(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded);

    std::size_t slotCount() const { return _slots.size(); }
    const glm::vec4& sphere(std::uint32_t aSlot) const { return _slots[aSlot].sphere; }
    bool bounded(std::uint32_t aSlot) const { return _slots[aSlot].bounded; }
    // Side of the square of cells (a power of two) and of one cell, for tests and tools.
    int cellsPerSide() const { return 1 << _depth; }
    float cellSize() const { return _cellSize; }

    // What a query's test says of a node's box: nothing in it can be seen, some of it may be, or
    // everything in it is.
    enum class Reach : std::uint8_t { None, Some, All };

    // Walks the tree from the root, asking aReach(box) of every node whose parent was found
    // partly reached: the slots of the cells wholly reached go to aAll, those of the cells partly
    // reached to aSome, then every large and every unbounded slot to aSome. Each slot appears
    // once, cells in no particular order.
    template <class ReachOf>
    void Query(const ReachOf& aReach, std::vector<std::uint32_t>& aSome, std::vector<std::uint32_t>& aAll) {
        if (!_nodes.empty()) Visit(0, 0, 0, aReach, aSome, aAll);
        aSome.insert(aSome.end(), _large.begin(), _large.end());
        aSome.insert(aSome.end(), _unbounded.begin(), _unbounded.end());
    }

private:
    static constexpr std::uint32_t kLarge = 0xFFFFFFFEu;
    static constexpr std::uint32_t kUnbounded = 0xFFFFFFFFu;

    struct Slot {
        glm::vec4 sphere{0.0f};
        bool bounded = false;
        std::uint32_t bucket = kUnbounded; // a cell index, kLarge or kUnbounded
        std::uint32_t index = 0;           // position in the bucket
    };
    struct Node {
        Box box;
        bool stale = true;
    };

    // Index of the first node of a level (level 0 is the root, level _depth the cells).
    static std::size_t LevelStart(int aLevel) { return ((std::size_t{1} << (2 * aLevel)) - 1) / 3; }
    std::size_t NodeIndex(int aLevel, int aX, int aZ) const {
        return LevelStart(aLevel) + (static_cast<std::size_t>(aZ) << aLevel) + static_cast<std::size_t>(aX);
    }
    std::uint32_t BucketFor(const Slot& aSlot) const;
    std::vector<std::uint32_t>& Bucket(std::uint32_t aBucket);
    void Insert(std::uint32_t aSlot);
    void Remove(std::uint32_t aSlot);
    void MarkStale(std::uint32_t aCell);
    const Box& Fresh(int aLevel, int aX, int aZ);

    const std::vector<std::uint32_t>& Cell(int aX, int aZ) const {
        return _cells[(static_cast<std::size_t>(aZ) << _depth) + static_cast<std::size_t>(aX)];
    }
    // Every slot in the cells under a node.
    void AppendAll(int aLevel, int aX, int aZ, std::vector<std::uint32_t>& aOut) const {
        if (aLevel == _depth) {
            aOut.insert(aOut.end(), Cell(aX, aZ).begin(), Cell(aX, aZ).end());
            return;
        }
        for (int i = 0; i < 4; ++i) AppendAll(aLevel + 1, 2 * aX + (i & 1), 2 * aZ + (i >> 1), aOut);
    }

    template <class ReachOf>
    void Visit(int aLevel, int aX, int aZ, const ReachOf& aReach, std::vector<std::uint32_t>& aSome,
               std::vector<std::uint32_t>& aAll) {
        const Box& box = Fresh(aLevel, aX, aZ);
        if (box.empty()) return;
        const Reach reach = aReach(static_cast<const Box&>(box));
        if (reach == Reach::None) return;
        if (reach == Reach::All) {
            AppendAll(aLevel, aX, aZ, aAll);
            return;
        }
        if (aLevel == _depth) {
            aSome.insert(aSome.end(), Cell(aX, aZ).begin(), Cell(aX, aZ).end());
            return;
        }
        for (int i = 0; i < 4; ++i) Visit(aLevel + 1, 2 * aX + (i & 1), 2 * aZ + (i >> 1), aReach, aSome, aAll);
    }

    std::vector<Slot> _slots;
    std::vector<std::vector<std::uint32_t>> _cells; // by z * side + x
    std::vector<Node> _nodes;                        // every level, root first
    std::vector<std::uint32_t> _large;
    std::vector<std::uint32_t> _unbounded;
    std::vector<float> _radii; // scratch for Layout, capacity kept
    int _depth = 0;
    float _originX = 0.0f;
    float _originZ = 0.0f;
    float _cellSize = 1.0f;
};

} // namespace Platform
