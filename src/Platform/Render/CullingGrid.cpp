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

// Empties every list a sphere can sit in, keeping their room.
void CullingGrid::ClearLists() {
    for (Bucket& bucket : _buckets) {
        bucket.runs.clear();
        bucket.count = 0;
    }
    _apart.runs.clear();
    _apart.count = 0;
    _endless.clear();
    _unbounded.clear();
}

void CullingGrid::Reset(std::size_t aSlots) {
    _slots.assign(aSlots, Slot{});
    ClearLists();
    _nodes.clear();
    _depth = 0;
}

void CullingGrid::Store(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded) {
    _slots[aSlot].sphere = aSphere;
    _slots[aSlot].bounded = aBounded;
}

bool CullingGrid::Apart(const glm::vec4& aSphere) const {
    const Node& root = _nodes[0];
    const float far = root.size;
    return aSphere.w > far || std::abs(aSphere.y - _middleY) > far || aSphere.x < root.x - far ||
           aSphere.x > root.x + 2.0f * far || aSphere.z < root.z - far || aSphere.z > root.z + 2.0f * far;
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
    _middleY = 0.0f;
    if (!_radii.empty()) {
        const auto middle = _radii.begin() + static_cast<std::ptrdiff_t>(_radii.size() / 2);
        std::nth_element(_radii.begin(), middle, _radii.end());
        middleRadius = *middle;
        // The level's height, by its middle sphere: what lies far above or below it is set apart.
        _radii.clear();
        for (const Slot& s : _slots) {
            if (s.bounded && Finite(s.sphere)) _radii.push_back(s.sphere.y);
        }
        std::nth_element(_radii.begin(), middle, _radii.end());
        _middleY = *middle;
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
        if (s.bounded && Finite(s.sphere) && !Apart(s.sphere)) _placing.push_back(i);
    }
    Split(0, 0, _placing.size(), 0);
    _cellSize = rootSize / static_cast<float>(1 << _depth);
    if (_buckets.size() < _nodes.size()) _buckets.resize(_nodes.size());
    ClearLists();
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        _slots[i].bucket = BucketFor(_slots[i]);
        Insert(i);
    }
    // Room for the moving pieces that pass through a cell later (a car and its wheels, the
    // creature's parts): a steady frame does not allocate when they enter a cell they never
    // visited.
    const auto room = [](Bucket& aBucket) { aBucket.runs.reserve((aBucket.count + kRoomForVisitors + kRun - 1) / kRun); };
    for (std::size_t n = 0; n < _nodes.size(); ++n) room(_buckets[n]);
    room(_apart);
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
    if (!Finite(aSlot.sphere)) return kEndless;
    if (_nodes.empty() || Apart(aSlot.sphere)) return kApart;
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

void CullingGrid::Fill(Bucket& aBucket, std::uint32_t aIndex, const glm::vec4& aSphere, std::uint32_t aSlot) {
    Run& run = aBucket.runs[aIndex / kRun];
    const std::uint32_t lane = aIndex % kRun;
    run.lanes.x[lane] = aSphere.x;
    run.lanes.y[lane] = aSphere.y;
    run.lanes.z[lane] = aSphere.z;
    run.lanes.r[lane] = aSphere.w;
    run.slots[lane] = aSlot;
    run.stale = true;
}

void CullingGrid::Insert(std::uint32_t aSlot) {
    Slot& s = _slots[aSlot];
    if (s.bucket == kEndless || s.bucket == kUnbounded) {
        std::vector<std::uint32_t>& list = List(s.bucket);
        s.index = static_cast<std::uint32_t>(list.size());
        list.push_back(aSlot);
        return;
    }
    Bucket& bucket = BucketOf(s.bucket);
    s.index = bucket.count++;
    if (bucket.count > kRun * bucket.runs.size()) bucket.runs.emplace_back();
    Fill(bucket, s.index, s.sphere, aSlot);
    MarkStale(s.bucket, s.index);
}

void CullingGrid::Remove(std::uint32_t aSlot) {
    const Slot& s = _slots[aSlot];
    if (s.bucket == kEndless || s.bucket == kUnbounded) {
        std::vector<std::uint32_t>& list = List(s.bucket);
        const std::uint32_t last = list.back();
        list[s.index] = last;
        _slots[last].index = s.index;
        list.pop_back();
        return;
    }
    Bucket& bucket = BucketOf(s.bucket);
    // The last one takes the place: both runs change.
    const std::uint32_t lastIndex = bucket.count - 1;
    const std::uint32_t lastSlot = bucket.runs[lastIndex / kRun].slots[lastIndex % kRun];
    MarkStale(s.bucket, lastIndex);
    Fill(bucket, s.index, _slots[lastSlot].sphere, lastSlot);
    MarkStale(s.bucket, s.index);
    _slots[lastSlot].index = s.index;
    --bucket.count;
    if (kRun * (bucket.runs.size() - 1) >= bucket.count) bucket.runs.pop_back();
}

void CullingGrid::Drop(std::uint32_t aSlot) {
    Slot& s = _slots[aSlot];
    if (s.bucket == kDropped) return;
    Remove(aSlot);
    s.bucket = kDropped;
    s.bounded = false;
}

void CullingGrid::Place(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded) {
    Slot& s = _slots[aSlot];
    if (s.bucket != kDropped) Remove(aSlot);
    s.sphere = aSphere;
    s.bounded = aBounded;
    s.bucket = BucketFor(s);
    Insert(aSlot);
}

bool CullingGrid::Move(std::uint32_t aSlot, const glm::vec4& aSphere, bool aBounded) {
    Slot& s = _slots[aSlot];
    if (s.bucket == kDropped) return false;
    if (s.bounded == aBounded && (!aBounded || s.sphere == aSphere)) return false;
    s.sphere = aSphere;
    s.bounded = aBounded;
    // Most moves stay inside their node's square: no walk down from the root. (Any node the
    // slot sits in keeps every query sound, since the boxes follow what the nodes hold.)
    if (s.bucket < kDropped && aBounded && Finite(aSphere) && !Apart(aSphere)) {
        const Node& node = _nodes[s.bucket];
        if (aSphere.w <= node.size && (node.child == 0 || aSphere.w > 0.5f * node.size) && aSphere.x >= node.x &&
            aSphere.x < node.x + node.size && aSphere.z >= node.z && aSphere.z < node.z + node.size) {
            Fill(_buckets[s.bucket], s.index, aSphere, aSlot);
            MarkStale(s.bucket, s.index);
            return true;
        }
    }
    const std::uint32_t bucket = BucketFor(s);
    if (bucket == s.bucket) {
        if (bucket != kEndless && bucket != kUnbounded) {
            Fill(BucketOf(bucket), s.index, aSphere, aSlot);
            MarkStale(bucket, s.index);
        }
        return true;
    }
    Remove(aSlot);
    s.bucket = bucket;
    Insert(aSlot);
    return true;
}

void CullingGrid::MarkStale(std::uint32_t aBucket, std::uint32_t aIndex) {
    BucketOf(aBucket).runs[aIndex / kRun].stale = true;
    if (aBucket == kApart) return;
    for (std::uint32_t at = aBucket; at != kNoNode; at = _nodes[at].parent) {
        Node& node = _nodes[at];
        if (node.stale) return; // and so is every node above it
        node.stale = true;
    }
}

void CullingGrid::FreshRuns(Bucket& aBucket) {
    for (std::size_t r = 0; r < aBucket.runs.size(); ++r) {
        Run& run = aBucket.runs[r];
        if (!run.stale) continue;
        run.stale = false;
        run.box = EmptyBox();
        const Lanes& l = run.lanes;
        for (std::uint32_t i = 0; i < aBucket.InRun(r); ++i) {
            const glm::vec3 center(l.x[i], l.y[i], l.z[i]);
            run.box.min = glm::min(run.box.min, center - l.r[i]);
            run.box.max = glm::max(run.box.max, center + l.r[i]);
        }
    }
}

const CullingGrid::Box& CullingGrid::Fresh(std::uint32_t aNode) {
    Node& node = _nodes[aNode];
    if (!node.stale) return node.box;
    node.stale = false;
    node.box = EmptyBox();
    Bucket& bucket = _buckets[aNode];
    FreshRuns(bucket);
    for (const Run& run : bucket.runs) {
        node.box.min = glm::min(node.box.min, run.box.min);
        node.box.max = glm::max(node.box.max, run.box.max);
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
