#pragma once
// Private: the shape of the broadphase's tree of resting objects. Only physics .cpp files
// include this.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Physics {

// Rebuilds a broadphase tree from the top down for the walks that cross it: the rays, sweeps
// and contact tests of a frame and the pair search at each moved object's bounds.
//
// At each node it takes the cut that costs the walks least, each side's measure (how likely a
// walk is to enter it, WalkMeasure) times its leaves: the leaves cut in two along an axis
// by their centres, or the largest leaf on its own.
// The second keeps the ground, the level's walls and its biggest buildings near the root.
// Bullet's own build splits them in among the props and its incremental passes re-insert
// every leaf by the nearness of centres, which leaves the ground (two kilometres wide) some
// twenty levels down: every ray that reaches it visited each node on the way and the sibling
// beside each.
//
// The leaves stay (the broadphase's proxies point at them) and the inner nodes are reused, so
// a rebuild allocates nothing once its scratch has grown. Which leaves a walk meets does not
// depend on the shape; only the order in which it meets them does.
class TreeBuilder {
public:
    void Rebuild(btDbvt& aTree);

private:
    struct Leaf {
        btDbvtNode* node = nullptr;
        btVector3 centre;
        double measure = 0.0;
    };

    btDbvtNode* Build(std::size_t aBegin, std::size_t aEnd, int aDepth);

    std::vector<Leaf> _leaves; // in the old tree's order
    std::vector<btDbvtNode*> _inner;
    std::vector<const btDbvtNode*> _stack;
    // The leaves of the node being built (one range of each) sorted by centre along each axis,
    // equal centres in the old order.
    std::array<std::vector<std::uint32_t>, 3> _sorted;
    std::vector<std::uint8_t> _first; // by leaf: goes to the node's first child
    std::vector<std::uint32_t> _scratch;
    std::vector<double> _rightMeasure;
};

// How likely a walk is to enter a box, up to a common factor. A frame's walks run along the
// ground: rays cast down from the creature and its feet, capsule sweeps and the bounds of
// moved objects a metre or two wide, and a few lines cast across from the camera. So a box is
// met about as often as its footprint grown by such a width, plus a share of its sides for the
// lines; its height does not keep the rays cast down out of it.
inline double WalkMeasure(const btDbvtVolume& aVolume) {
    constexpr double kWalkWidth = 2.0;  // metres a walk spans across, about
    constexpr double kSideShare = 0.25; // of the side faces, for the lines cast across
    const btVector3 e = aVolume.Lengths();
    const double x = e.x();
    const double y = e.y();
    const double z = e.z();
    return (x + kWalkWidth) * (z + kWalkWidth) + kSideShare * (x + z) * y;
}

} // namespace Platform::Physics
