#include "Platform/Render/CullingGrid.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

// A node is split into four while more than this many spheres would go below it. Fewer per
// cell cost more nodes to walk; more leave crowded cells that no view ever holds wholly, whose
// spheres are then tested one by one.
// Measured between 4 and 64: the largest level's walk costs about the same from 16 to 48 (4
// walks too many nodes), and 32 walks the largest fields fastest.
constexpr std::size_t kSplitAbove = 32;
// Places kept free in every cell's list when the tree is laid out, for spheres moving in later.
constexpr std::size_t kRoomForVisitors = 16;
// 1,024 x 1,024 cells at most, which also ends the splitting of spheres heaped on one point.
constexpr int kMaxDepth = 10;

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
    for (std::vector<Held>& held : _held) held.clear();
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
    _radii.clear();
    for (const Slot& s : _slots) {
        if (!s.bounded || !Finite(s.sphere)) continue;
        _radii.push_back(s.sphere.w);
        minX = std::min(minX, s.sphere.x);
        maxX = std::max(maxX, s.sphere.x);
        minZ = std::min(minZ, s.sphere.z);
        maxZ = std::max(maxZ, s.sphere.z);
    }
    if (_radii.empty()) {
        minX = minZ = 0.0f;
        maxX = maxZ = 1.0f;
    }
    // A square over the larger extent, and no narrower than the middle sphere, so spheres heaped
    // on a few points still fit it.
    float middleRadius = 0.0f;
    if (!_radii.empty()) {
        const auto middle = _radii.begin() + static_cast<std::ptrdiff_t>(_radii.size() / 2);
        std::nth_element(_radii.begin(), middle, _radii.end());
        middleRadius = *middle;
    }
    const float rootSize = std::max({maxX - minX, maxZ - minZ, middleRadius, 1e-3f});
    _nodes.clear();
    Node root;
    root.x = minX;
    root.z = minZ;
    root.size = rootSize;
    _nodes.push_back(root);
    _depth = 0;
    _placing.clear();
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.bounded && Finite(s.sphere) && s.sphere.w <= rootSize) _placing.push_back(i);
    }
    Split(0, 0, _placing.size(), 0);
    _cellSize = rootSize / static_cast<float>(1 << _depth);
    if (_held.size() < _nodes.size()) _held.resize(_nodes.size());
    for (std::vector<Held>& held : _held) held.clear();
    _large.clear();
    _unbounded.clear();
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        _slots[i].bucket = BucketFor(_slots[i]);
        Insert(i);
    }
    // Room for the moving pieces that pass through a cell later (a car and its wheels, the
    // creature's parts): a steady frame does not allocate when they enter a cell they never
    // visited.
    for (std::size_t n = 0; n < _nodes.size(); ++n) _held[n].reserve(_held[n].size() + kRoomForVisitors);
}

void CullingGrid::Split(std::uint32_t aNode, std::size_t aBegin, std::size_t aEnd, int aLevel) {
    const Node node = _nodes[aNode];
    const float half = 0.5f * node.size;
    const auto begin = _placing.begin();
    // The spheres wider than a child stay in this node; the others would go below it.
    const auto below = std::partition(begin + static_cast<std::ptrdiff_t>(aBegin), begin + static_cast<std::ptrdiff_t>(aEnd),
                                      [&](std::uint32_t aSlot) { return _slots[aSlot].sphere.w > half; });
    const auto end = begin + static_cast<std::ptrdiff_t>(aEnd);
    if (static_cast<std::size_t>(end - below) <= kSplitAbove || aLevel == kMaxDepth) {
        _depth = std::max(_depth, aLevel);
        return;
    }
    const auto child = static_cast<std::uint32_t>(_nodes.size());
    _nodes[aNode].child = child;
    for (int i = 0; i < 4; ++i) {
        Node quarter;
        quarter.x = (i & 1) ? node.x + half : node.x;
        quarter.z = (i >> 1) ? node.z + half : node.z;
        quarter.size = half;
        quarter.parent = aNode;
        _nodes.push_back(quarter);
    }
    // By the same tests BucketFor makes on the way down: z first, then x in each half.
    const auto farZ = std::partition(below, end, [&](std::uint32_t aSlot) { return !(_slots[aSlot].sphere.z >= node.z + half); });
    const auto farXNear = std::partition(below, farZ, [&](std::uint32_t aSlot) { return !(_slots[aSlot].sphere.x >= node.x + half); });
    const auto farXFar = std::partition(farZ, end, [&](std::uint32_t aSlot) { return !(_slots[aSlot].sphere.x >= node.x + half); });
    const auto at = [&](auto aIt) { return static_cast<std::size_t>(aIt - begin); };
    Split(child + 0, at(below), at(farXNear), aLevel + 1);
    Split(child + 1, at(farXNear), at(farZ), aLevel + 1);
    Split(child + 2, at(farZ), at(farXFar), aLevel + 1);
    Split(child + 3, at(farXFar), at(end), aLevel + 1);
}

std::uint32_t CullingGrid::BucketFor(const Slot& aSlot) const {
    if (!aSlot.bounded) return kUnbounded;
    // Spheres wider than the whole laid-out area are tested on their own.
    if (!Finite(aSlot.sphere) || _nodes.empty() || aSlot.sphere.w > _nodes[0].size) return kLarge;
    std::uint32_t at = 0;
    for (;;) {
        const Node& node = _nodes[at];
        const float half = 0.5f * node.size;
        if (node.child == 0 || aSlot.sphere.w > half) return at;
        // Outside the area, the nearest quarter.
        const std::uint32_t quarter = (aSlot.sphere.x >= node.x + half ? 1u : 0u) + (aSlot.sphere.z >= node.z + half ? 2u : 0u);
        at = node.child + quarter;
    }
}

std::vector<std::uint32_t>& CullingGrid::List(std::uint32_t aBucket) { return aBucket == kLarge ? _large : _unbounded; }

void CullingGrid::Insert(std::uint32_t aSlot) {
    Slot& s = _slots[aSlot];
    if (s.bucket == kLarge || s.bucket == kUnbounded) {
        std::vector<std::uint32_t>& list = List(s.bucket);
        s.index = static_cast<std::uint32_t>(list.size());
        list.push_back(aSlot);
        return;
    }
    std::vector<Held>& held = _held[s.bucket];
    s.index = static_cast<std::uint32_t>(held.size());
    held.push_back({s.sphere, aSlot});
    MarkStale(s.bucket);
}

void CullingGrid::Remove(std::uint32_t aSlot) {
    const Slot& s = _slots[aSlot];
    if (s.bucket == kLarge || s.bucket == kUnbounded) {
        std::vector<std::uint32_t>& list = List(s.bucket);
        const std::uint32_t last = list.back();
        list[s.index] = last;
        _slots[last].index = s.index;
        list.pop_back();
        return;
    }
    std::vector<Held>& held = _held[s.bucket];
    const Held last = held.back();
    held[s.index] = last;
    _slots[last.slot].index = s.index;
    held.pop_back();
    MarkStale(s.bucket);
}

bool CullingGrid::Move(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded) {
    Slot& s = _slots[aSlot];
    if (s.bounded == aBounded && (!aBounded || s.sphere == aSphere)) return false;
    s.sphere = aSphere;
    s.bounded = aBounded;
    // Most moves stay inside their node's square: no walk down from the root. (Any node the
    // slot sits in keeps every query sound, since the boxes follow what the nodes hold.)
    if (s.bucket < kLarge && aBounded && Finite(aSphere)) {
        const Node& node = _nodes[s.bucket];
        if (aSphere.w <= node.size && (node.child == 0 || aSphere.w > 0.5f * node.size) && aSphere.x >= node.x &&
            aSphere.x < node.x + node.size && aSphere.z >= node.z && aSphere.z < node.z + node.size) {
            _held[s.bucket][s.index].sphere = aSphere;
            MarkStale(s.bucket);
            return true;
        }
    }
    const std::uint32_t bucket = BucketFor(s);
    if (bucket == s.bucket) {
        if (bucket != kLarge && bucket != kUnbounded) {
            _held[bucket][s.index].sphere = aSphere;
            MarkStale(bucket);
        }
        return true;
    }
    Remove(aSlot);
    s.bucket = bucket;
    Insert(aSlot);
    return true;
}

void CullingGrid::MarkStale(std::uint32_t aNode) {
    for (std::uint32_t at = aNode; at != kNoNode; at = _nodes[at].parent) {
        Node& node = _nodes[at];
        if (node.stale) return; // and so is every node above it
        node.stale = true;
    }
}

const CullingGrid::Box& CullingGrid::Fresh(std::uint32_t aNode) {
    Node& node = _nodes[aNode];
    if (!node.stale) return node.box;
    node.stale = false;
    node.box = EmptyBox();
    for (const Held& held : _held[aNode]) {
        const glm::vec4& sphere = held.sphere;
        node.box.min = glm::min(node.box.min, glm::vec3(sphere) - sphere.w);
        node.box.max = glm::max(node.box.max, glm::vec3(sphere) + sphere.w);
    }
    if (node.child == 0) return node.box;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const Box& child = Fresh(node.child + i);
        if (child.empty()) continue;
        node.box.min = glm::min(node.box.min, child.min);
        node.box.max = glm::max(node.box.max, child.max);
    }
    return node.box;
}

} // namespace Platform
