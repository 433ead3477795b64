#pragma once
// CullingGrid: where the scene renderer's renderers lie, so a frame visits the part of the level
// its views can reach instead of every renderer.
//
// Each slot (an index of the draw order) has a world sphere (centre, radius) or none. Bounded
// slots sit in square cells over the ground plane (x, z) by their centre; the cells are the
// nodes of a quadtree laid out over the stored spheres, which splits a cell into four only while
// more than a few spheres would go below it. So the tree is deep where the level is crowded and
// shallow over its open tails, and a crowded middle is still cut into cells small enough for a
// view to hold some wholly. A sphere sits in the deepest node on its centre's way down that is at
// least its radius wide (so it stretches a node's box over its neighbours by at most a node's
// width); every node keeps the box round the spheres in and below it. A sphere that moves marks
// its node and the nodes above it stale, and only stale nodes are measured again, so a steady
// frame pays for what moved. The tree keeps the shape Layout gave it: spheres that move later
// go to the node they now fall in, slots outside the laid-out area to the nearest edge node (the
// boxes follow what the nodes hold, so they stay exact). Spheres wider than the whole area
// (or endless ones) and slots without a sphere are kept in lists of their own that every query
// hands back.
//
// A query hands back the slots of every node whose box the caller's test keeps: a superset of
// what is visible, which the caller then tests sphere by sphere. A gather does both in one walk:
// its test narrows on the way down (a view's planes a box lies wholly inside need no test below
// it) and the spheres of a node partly reached are tested where the node keeps them, next to each
// other. Lists keep their capacity, and Layout leaves room in every node's list for a few spheres
// that move in later, so a steady frame allocates nothing, nor does a group of moving pieces
// crossing nodes it never visited.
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
    // Side of the square the deepest cells would make over the laid-out area (a power of two),
    // and the width of one of them, for tests and tools.
    int cellsPerSide() const { return 1 << _depth; }
    float cellSize() const { return _cellSize; }
    // Nodes of the tree, root included, for tests and tools.
    std::size_t nodeCount() const { return _nodes.size(); }

    // What a query's test says of a node's box: nothing in it can be seen, some of it may be, or
    // everything in it is.
    enum class Reach : std::uint8_t { None, Some, All };

    // Walks the tree from the root, asking aReach(box) of every node whose parent was found
    // partly reached: the slots in and below the nodes wholly reached go to aAll, those in the
    // nodes partly reached to aSome, then every large and every unbounded slot to aSome. Each
    // slot appears once, nodes in no particular order.
    template <class ReachOf>
    void Query(const ReachOf& aReach, std::vector<std::uint32_t>& aSome, std::vector<std::uint32_t>& aAll) {
        if (!_nodes.empty()) Visit(0, aReach, aSome, aAll);
        aSome.insert(aSome.end(), _large.begin(), _large.end());
        aSome.insert(aSome.end(), _unbounded.begin(), _unbounded.end());
    }

    // Walks the tree like Query, but tests the spheres itself, so only slots that pass come out.
    // aTest gives:
    //   State Root() const                          what the walk starts from;
    //   Reach Enter(const Box&, const State& aOuter, State& aInner) const
    //                                               how much of a node's box it reaches, given the
    //                                               parent's state; aInner is what the node's
    //                                               spheres and children are tested with (Some);
    //   Narrow(const State&) const                  the test of one sphere of a node partly
    //                                               reached (or of a large one, with the root
    //                                               state): called as bool(const glm::vec4&).
    // Its answers must agree: every sphere inside a box Enter calls All must pass the sphere
    // test, and none inside a box it calls None. The slots in and below the nodes wholly reached, the spheres
    // that pass and every unbounded slot go to aOut, each once, nodes in no particular order.
    template <class Test>
    void Gather(const Test& aTest, std::vector<std::uint32_t>& aOut) {
        const typename Test::State root = aTest.Root();
        if (!_nodes.empty()) GatherBelow(0, aTest, root, aOut);
        const auto holds = aTest.Narrow(root);
        for (std::uint32_t slot : _large) {
            if (holds(_slots[slot].sphere)) aOut.push_back(slot);
        }
        aOut.insert(aOut.end(), _unbounded.begin(), _unbounded.end());
    }

private:
    static constexpr std::uint32_t kLarge = 0xFFFFFFFEu;
    static constexpr std::uint32_t kUnbounded = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

    struct Slot {
        glm::vec4 sphere{0.0f};
        bool bounded = false;
        std::uint32_t bucket = kUnbounded; // a node index, kLarge or kUnbounded
        std::uint32_t index = 0;           // position in the bucket
    };
    // A slot a node holds, with its sphere beside it: a walk tests a node's spheres in a row.
    struct Held {
        glm::vec4 sphere{0.0f};
        std::uint32_t slot = 0;
    };
    struct Node {
        Box box;
        float x = 0.0f; // the square's corner of least x and z, and its width
        float z = 0.0f;
        float size = 0.0f;
        std::uint32_t parent = kNoNode;
        std::uint32_t child = 0; // the first of four children, next to each other; 0 for none
        bool stale = true;
    };

    std::uint32_t BucketFor(const Slot& aSlot) const;
    std::vector<std::uint32_t>& List(std::uint32_t aBucket); // kLarge or kUnbounded
    void Split(std::uint32_t aNode, std::size_t aBegin, std::size_t aEnd, int aLevel);
    void Insert(std::uint32_t aSlot);
    void Remove(std::uint32_t aSlot);
    void MarkStale(std::uint32_t aNode);
    const Box& Fresh(std::uint32_t aNode);

    // Every slot in and below a node.
    void AppendAll(std::uint32_t aNode, std::vector<std::uint32_t>& aOut) const {
        for (const Held& held : _held[aNode]) aOut.push_back(held.slot);
        const std::uint32_t child = _nodes[aNode].child;
        if (child == 0) return;
        for (std::uint32_t i = 0; i < 4; ++i) AppendAll(child + i, aOut);
    }

    template <class ReachOf>
    void Visit(std::uint32_t aNode, const ReachOf& aReach, std::vector<std::uint32_t>& aSome,
               std::vector<std::uint32_t>& aAll) {
        const Box& box = Fresh(aNode);
        if (box.empty()) return;
        const Reach reach = aReach(static_cast<const Box&>(box));
        if (reach == Reach::None) return;
        if (reach == Reach::All) {
            AppendAll(aNode, aAll);
            return;
        }
        for (const Held& held : _held[aNode]) aSome.push_back(held.slot);
        const std::uint32_t child = _nodes[aNode].child;
        if (child == 0) return;
        for (std::uint32_t i = 0; i < 4; ++i) Visit(child + i, aReach, aSome, aAll);
    }

    template <class Test>
    void GatherBelow(std::uint32_t aNode, const Test& aTest, const typename Test::State& aOuter,
                     std::vector<std::uint32_t>& aOut) {
        const Box& box = Fresh(aNode);
        if (box.empty()) return;
        typename Test::State inner = aOuter;
        const Reach reach = aTest.Enter(static_cast<const Box&>(box), aOuter, inner);
        if (reach == Reach::None) return;
        if (reach == Reach::All) {
            AppendAll(aNode, aOut);
            return;
        }
        const auto holds = aTest.Narrow(static_cast<const typename Test::State&>(inner));
        // Every slot written, the count moved on only for those that pass: no branch on the
        // test's answer, which a crowded cell on a view's edge makes unpredictable.
        const std::vector<Held>& held = _held[aNode];
        const std::size_t at = aOut.size();
        aOut.resize(at + held.size());
        std::uint32_t* out = aOut.data() + at;
        std::size_t kept = 0;
        for (const Held& h : held) {
            out[kept] = h.slot;
            kept += holds(h.sphere) ? 1 : 0;
        }
        aOut.resize(at + kept);
        const std::uint32_t child = _nodes[aNode].child;
        if (child == 0) return;
        for (std::uint32_t i = 0; i < 4; ++i) GatherBelow(child + i, aTest, inner, aOut);
    }

    std::vector<Slot> _slots;
    std::vector<Node> _nodes;                       // root first, each node's four children together
    std::vector<std::vector<Held>> _held; // the slots each node holds, by node; capacity kept
    std::vector<std::uint32_t> _large;
    std::vector<std::uint32_t> _unbounded;
    std::vector<float> _radii;           // scratch for Layout, capacity kept
    std::vector<std::uint32_t> _placing; // scratch for Layout, capacity kept
    int _depth = 0;
    float _cellSize = 1.0f;
};

} // namespace Platform
