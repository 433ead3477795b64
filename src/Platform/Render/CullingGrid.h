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
// boxes follow what the nodes hold, so they stay exact). Spheres wider than the whole area, far
// off it (more than its width above, below or beside it: a stage set apart from the level, which
// would stretch the boxes of every node on its way down to the height of the stage) sit in a list
// of their own; endless ones in another, tested one by one; slots without a sphere in a third
// that every query hands back.
//
// A node's spheres (and those of the list set apart) are kept in runs of eight, in columns
// (centres' x, y, z and radii side by side) with their slots and the box round them: a test meets
// a plane with four spheres at once, and a node whose spheres moved measures again only the runs
// they sit in. A sphere keeps its place while it moves inside its node; one that leaves takes the
// last one's place, and one that enters goes to the end.
//
// A query hands back the slots of every node whose box the caller's test keeps: a superset of
// what is visible, which the caller then tests sphere by sphere. A gather does both in one walk:
// its test narrows on the way down (a view's planes a box lies wholly inside need no test below
// it), and the spheres of a node partly reached are tested run by run, where the node keeps them.
// The set-apart list is tested like a node partly reached by everything. Lists keep their
// capacity, and Layout leaves room in every node's list for a few spheres that move in later, so
// a steady frame allocates nothing, nor does a group of moving pieces crossing nodes it never
// visited.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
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
    // After Layout: the slot leaves the grid, so no query hands it back (and Move leaves it out)
    // until Place puts it in again with its sphere (or none): a slot the caller keeps free.
    void Drop(std::uint32_t aSlot);
    void Place(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded);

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
    // nodes partly reached to aSome, then every slot set apart and every unbounded one to aSome.
    // Each slot appears once, nodes in no particular order.
    template <class ReachOf>
    void Query(const ReachOf& aReach, std::vector<std::uint32_t>& aSome, std::vector<std::uint32_t>& aAll) {
        if (!_nodes.empty()) Visit(0, aReach, aSome, aAll);
        AppendBucket(_apart, aSome);
        aSome.insert(aSome.end(), _endless.begin(), _endless.end());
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
    //                                               reached (or of one set apart, with the root
    //                                               state): called as bool(const glm::vec4&);
    //                                               it may also offer the test of a whole run,
    //                                               Pass(const Lanes&, std::uint32_t aCount)
    //                                               giving a bit per sphere that passes.
    // Its answers must agree: every sphere inside a box Enter calls All must pass the sphere
    // test, and none inside a box it calls None. The slots in and below the nodes wholly reached,
    // the spheres that pass and every unbounded slot go to aOut, each once, nodes in no
    // particular order.
    template <class Test>
    void Gather(const Test& aTest, std::vector<std::uint32_t>& aOut) {
        const std::size_t at = aOut.size();
        aOut.resize(at + _slots.size());
        aOut.resize(at + GatherInto(aTest, aOut.data() + at));
    }
    // Gather into aOut, which has room for slotCount() slots; gives how many it wrote.
    template <class Test>
    std::size_t GatherInto(const Test& aTest, std::uint32_t* aOut) {
        std::uint32_t* out = aOut;
        const typename Test::State root = aTest.Root();
        if (!_nodes.empty()) out = GatherBelow(0, aTest, root, out);
        out = GatherRuns(_apart, aTest, root, out);
        const auto holds = aTest.Narrow(root);
        for (std::uint32_t slot : _endless) {
            *out = slot;
            out += holds(_slots[slot].sphere) ? 1 : 0;
        }
        for (std::uint32_t slot : _unbounded) *out++ = slot;
        return static_cast<std::size_t>(out - aOut);
    }

    // Spheres per run.
    static constexpr std::uint32_t kRun = 8;
    // A run's spheres in columns (centres' x, y, z and radii), so a plane meets several at once.
    struct Lanes {
        float x[kRun];
        float y[kRun];
        float z[kRun];
        float r[kRun];
    };

private:
    static constexpr std::uint32_t kDropped = 0xFFFFFFFCu;
    static constexpr std::uint32_t kApart = 0xFFFFFFFDu;
    static constexpr std::uint32_t kEndless = 0xFFFFFFFEu;
    static constexpr std::uint32_t kUnbounded = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

    struct Slot {
        glm::vec4 sphere{0.0f};
        bool bounded = false;
        std::uint32_t bucket = kUnbounded; // a node index, kDropped, kApart, kEndless or kUnbounded
        std::uint32_t index = 0;           // position in the node's list (or the other one)
    };
    // Up to kRun spheres of a list, their slots, and the box round them (so a node whose spheres
    // moved measures again only the runs they sit in).
    struct Run {
        Lanes lanes{}; // lanes past the list's end are tested too, and their answers dropped
        std::uint32_t slots[kRun]{};
        Box box;
        bool stale = true;
    };
    // The spheres a node (or the list set apart) holds: entry i is lane i % kRun of run i / kRun.
    struct Bucket {
        std::vector<Run> runs;
        std::uint32_t count = 0;
        std::uint32_t InRun(std::size_t aRun) const {
            return std::min<std::uint32_t>(kRun, count - static_cast<std::uint32_t>(aRun) * kRun);
        }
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

    bool Apart(const glm::vec4& aSphere) const; // after Layout
    std::uint32_t BucketFor(const Slot& aSlot) const;
    Bucket& BucketOf(std::uint32_t aBucket) { return aBucket == kApart ? _apart : _buckets[aBucket]; }
    std::vector<std::uint32_t>& List(std::uint32_t aBucket) { return aBucket == kEndless ? _endless : _unbounded; }
    void ClearLists();
    void Split(std::uint32_t aNode, std::size_t aBegin, std::size_t aEnd, int aLevel);
    void Fill(Bucket& aBucket, std::uint32_t aIndex, const glm::vec4& aSphere, std::uint32_t aSlot);
    void Insert(std::uint32_t aSlot);
    void Remove(std::uint32_t aSlot);
    void MarkStale(std::uint32_t aBucket, std::uint32_t aIndex);
    const Box& Fresh(std::uint32_t aNode);
    static void FreshRuns(Bucket& aBucket);

    static void AppendBucket(const Bucket& aBucket, std::vector<std::uint32_t>& aOut) {
        for (std::size_t r = 0; r < aBucket.runs.size(); ++r)
            aOut.insert(aOut.end(), aBucket.runs[r].slots, aBucket.runs[r].slots + aBucket.InRun(r));
    }
    static std::uint32_t* CopyRun(const Run& aRun, std::uint32_t aLanes, std::uint32_t* aOut) {
        for (std::uint32_t i = 0; i < aLanes; ++i) aOut[i] = aRun.slots[i];
        return aOut + aLanes;
    }

    // Every slot in and below a node.
    void AppendAll(std::uint32_t aNode, std::vector<std::uint32_t>& aOut) const {
        AppendBucket(_buckets[aNode], aOut);
        const std::uint32_t child = _nodes[aNode].child;
        if (child == 0) return;
        for (std::uint32_t i = 0; i < 4; ++i) AppendAll(child + i, aOut);
    }
    std::uint32_t* CopyAll(std::uint32_t aNode, std::uint32_t* aOut) const {
        const Bucket& bucket = _buckets[aNode];
        for (std::size_t r = 0; r < bucket.runs.size(); ++r) aOut = CopyRun(bucket.runs[r], bucket.InRun(r), aOut);
        const std::uint32_t child = _nodes[aNode].child;
        if (child == 0) return aOut;
        for (std::uint32_t i = 0; i < 4; ++i) aOut = CopyAll(child + i, aOut);
        return aOut;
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
        AppendBucket(_buckets[aNode], aSome);
        const std::uint32_t child = _nodes[aNode].child;
        if (child == 0) return;
        for (std::uint32_t i = 0; i < 4; ++i) Visit(child + i, aReach, aSome, aAll);
    }

    // The spheres of a run that pass aHolds: its whole-run test when it has one.
    template <class Holds>
    static std::uint32_t* TestRun(const Run& aRun, std::uint32_t aLanes, const Holds& aHolds, std::uint32_t* aOut) {
        // Every slot written, the count moved on only for those that pass: no branch on the
        // test's answer, which a crowded cell on a view's edge makes unpredictable.
        std::size_t kept = 0;
        if constexpr (requires { aHolds.Pass(aRun.lanes, aLanes); }) {
            const std::uint32_t pass = aHolds.Pass(aRun.lanes, aLanes);
            for (std::uint32_t i = 0; i < aLanes; ++i) {
                aOut[kept] = aRun.slots[i];
                kept += (pass >> i) & 1u;
            }
        } else {
            for (std::uint32_t i = 0; i < aLanes; ++i) {
                aOut[kept] = aRun.slots[i];
                const Lanes& l = aRun.lanes;
                kept += aHolds(glm::vec4(l.x[i], l.y[i], l.z[i], l.r[i])) ? 1 : 0;
            }
        }
        return aOut + kept;
    }

    // A bucket's spheres, given the state of a box round them all that was found partly
    // reached. (Testing each run's box first costs more than it saves: a run is rarely wholly
    // in or out where its node is cut, and its spheres are tested several at once.)
    template <class Test>
    static std::uint32_t* GatherRuns(const Bucket& aBucket, const Test& aTest, const typename Test::State& aOuter,
                                     std::uint32_t* aOut) {
        const auto holds = aTest.Narrow(aOuter);
        for (std::size_t r = 0; r < aBucket.runs.size(); ++r) aOut = TestRun(aBucket.runs[r], aBucket.InRun(r), holds, aOut);
        return aOut;
    }

    template <class Test>
    std::uint32_t* GatherBelow(std::uint32_t aNode, const Test& aTest, const typename Test::State& aOuter,
                               std::uint32_t* aOut) {
        const Node& node = _nodes[aNode];
        const Box& box = node.stale ? Fresh(aNode) : node.box;
        if (box.empty()) return aOut;
        typename Test::State inner = aOuter;
        const Reach reach = aTest.Enter(static_cast<const Box&>(box), aOuter, inner);
        if (reach == Reach::None) return aOut;
        if (reach == Reach::All) return CopyAll(aNode, aOut);
        aOut = GatherRuns(_buckets[aNode], aTest, inner, aOut);
        const std::uint32_t child = node.child;
        if (child == 0) return aOut;
        for (std::uint32_t i = 0; i < 4; ++i) aOut = GatherBelow(child + i, aTest, inner, aOut);
        return aOut;
    }

    std::vector<Slot> _slots;
    std::vector<Node> _nodes;     // root first, each node's four children together
    std::vector<Bucket> _buckets; // what each node holds, by node; capacity kept
    Bucket _apart;                // spheres wider than the area or far off it
    std::vector<std::uint32_t> _endless; // spheres not finite, tested one by one
    std::vector<std::uint32_t> _unbounded;
    std::vector<float> _radii;           // scratch for Layout, capacity kept
    std::vector<std::uint32_t> _placing; // scratch for Layout, capacity kept
    float _middleY = 0.0f;               // the middle sphere's height when laid out
    int _depth = 0;
    float _cellSize = 1.0f;
};

} // namespace Platform
