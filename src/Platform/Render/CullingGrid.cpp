#include "Platform/Render/CullingGrid.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

// About as many cells as spheres. Levels are mostly open space round a dense middle and the
// cells span the whole level, so the middle's cells still hold several spheres each, while
// empty nodes cost a query nothing below them. (Cells a sphere's radius wide or smaller would
// send the level's many large pieces to the list tested one by one.)
constexpr std::size_t kCellsPerSlot = 1;
// 128 x 128 cells at most.
constexpr int kMaxDepth = 7;

CullingGrid::Box EmptyBox() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {glm::vec3(inf), glm::vec3(-inf)};
}

bool Finite(const glm::vec4& aSphere) {
    return std::isfinite(aSphere.x) && std::isfinite(aSphere.y) && std::isfinite(aSphere.z) && std::isfinite(aSphere.w);
}

} // namespace

void CullingGrid::Reset(std::size_t aSlots) {
    _slots.assign(aSlots, Slot{});
    for (std::vector<std::uint32_t>& cell : _cells) cell.clear();
    _nodes.clear();
    _large.clear();
    _unbounded.clear();
    _depth = 0;
}

void CullingGrid::Store(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded) {
    _slots[aSlot].sphere = aSphere;
    _slots[aSlot].bounded = aBounded;
}

void CullingGrid::Layout() {
    float minX = std::numeric_limits<float>::infinity();
    float minZ = minX;
    float maxX = -minX;
    float maxZ = -minX;
    std::size_t bounded = 0;
    _radii.clear();
    for (const Slot& s : _slots) {
        if (!s.bounded || !Finite(s.sphere)) continue;
        ++bounded;
        _radii.push_back(s.sphere.w);
        minX = std::min(minX, s.sphere.x);
        maxX = std::max(maxX, s.sphere.x);
        minZ = std::min(minZ, s.sphere.z);
        maxZ = std::max(maxZ, s.sphere.z);
    }
    _depth = 0;
    while (_depth < kMaxDepth && (std::size_t{1} << (2 * (_depth + 1))) <= kCellsPerSlot * bounded) ++_depth;
    const int side = 1 << _depth;
    if (bounded == 0) {
        minX = minZ = 0.0f;
        maxX = maxZ = 1.0f;
    }
    _originX = minX;
    _originZ = minZ;
    // Square cells over the larger extent, and no smaller than the middle sphere, so spheres
    // heaped on a few points still fit their cells.
    float middleRadius = 0.0f;
    if (!_radii.empty()) {
        const auto middle = _radii.begin() + static_cast<std::ptrdiff_t>(_radii.size() / 2);
        std::nth_element(_radii.begin(), middle, _radii.end());
        middleRadius = *middle;
    }
    _cellSize = std::max({std::max(maxX - minX, maxZ - minZ) / static_cast<float>(side), middleRadius, 1e-3f});
    _cells.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (std::vector<std::uint32_t>& cell : _cells) cell.clear();
    _nodes.assign(LevelStart(_depth + 1), Node{});
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        _slots[i].bucket = BucketFor(_slots[i]);
        Insert(i);
    }
}

std::uint32_t CullingGrid::BucketFor(const Slot& aSlot) const {
    if (!aSlot.bounded) return kUnbounded;
    // Spheres that would stretch a cell's box over its neighbours are tested on their own.
    if (!Finite(aSlot.sphere) || aSlot.sphere.w > _cellSize) return kLarge;
    const int side = 1 << _depth;
    const auto cellOf = [&](float aCoordinate, float aOrigin) {
        const float f = std::floor((aCoordinate - aOrigin) / _cellSize);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(side - 1)));
    };
    const int x = cellOf(aSlot.sphere.x, _originX);
    const int z = cellOf(aSlot.sphere.z, _originZ);
    return static_cast<std::uint32_t>(z * side + x);
}

std::vector<std::uint32_t>& CullingGrid::Bucket(std::uint32_t aBucket) {
    if (aBucket == kLarge) return _large;
    if (aBucket == kUnbounded) return _unbounded;
    return _cells[aBucket];
}

void CullingGrid::Insert(std::uint32_t aSlot) {
    Slot& s = _slots[aSlot];
    std::vector<std::uint32_t>& bucket = Bucket(s.bucket);
    s.index = static_cast<std::uint32_t>(bucket.size());
    bucket.push_back(aSlot);
    if (s.bucket != kLarge && s.bucket != kUnbounded) MarkStale(s.bucket);
}

void CullingGrid::Remove(std::uint32_t aSlot) {
    const Slot& s = _slots[aSlot];
    std::vector<std::uint32_t>& bucket = Bucket(s.bucket);
    const std::uint32_t last = bucket.back();
    bucket[s.index] = last;
    _slots[last].index = s.index;
    bucket.pop_back();
    if (s.bucket != kLarge && s.bucket != kUnbounded) MarkStale(s.bucket);
}

bool CullingGrid::Move(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded) {
    Slot& s = _slots[aSlot];
    if (s.bounded == aBounded && (!aBounded || s.sphere == aSphere)) return false;
    s.sphere = aSphere;
    s.bounded = aBounded;
    const std::uint32_t bucket = BucketFor(s);
    if (bucket == s.bucket) {
        if (bucket != kLarge && bucket != kUnbounded) MarkStale(bucket);
        return true;
    }
    Remove(aSlot);
    s.bucket = bucket;
    Insert(aSlot);
    return true;
}

void CullingGrid::MarkStale(std::uint32_t aCell) {
    int x = static_cast<int>(aCell) & ((1 << _depth) - 1);
    int z = static_cast<int>(aCell) >> _depth;
    for (int level = _depth; level >= 0; --level, x >>= 1, z >>= 1) {
        Node& node = _nodes[NodeIndex(level, x, z)];
        if (node.stale) return; // and so is every node above it
        node.stale = true;
    }
}

const CullingGrid::Box& CullingGrid::Fresh(int aLevel, int aX, int aZ) {
    Node& node = _nodes[NodeIndex(aLevel, aX, aZ)];
    if (!node.stale) return node.box;
    node.stale = false;
    node.box = EmptyBox();
    if (aLevel == _depth) {
        for (std::uint32_t slot : _cells[(static_cast<std::size_t>(aZ) << _depth) + static_cast<std::size_t>(aX)]) {
            const glm::vec4& sphere = _slots[slot].sphere;
            node.box.min = glm::min(node.box.min, glm::vec3(sphere) - sphere.w);
            node.box.max = glm::max(node.box.max, glm::vec3(sphere) + sphere.w);
        }
        return node.box;
    }
    for (int i = 0; i < 4; ++i) {
        const Box& child = Fresh(aLevel + 1, 2 * aX + (i & 1), 2 * aZ + (i >> 1));
        if (child.empty()) continue;
        node.box.min = glm::min(node.box.min, child.min);
        node.box.max = glm::max(node.box.max, child.max);
    }
    return node.box;
}

} // namespace Platform
