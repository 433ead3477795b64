#include "Platform/Physics/Internal/TreeBuilder.h"

#include <algorithm>
#include <limits>

namespace Platform::Physics {

namespace {

// Past this depth a node is cut at the median of its leaves, so no chain of peeled leaves can
// make the tree deeper than this plus the binary depth of what is left.
constexpr int kMaxSurfaceDepth = 40;

btDbvtVolume Bounds(const btDbvtVolume& aA, const btDbvtVolume& aB) {
    btDbvtVolume merged;
    Merge(aA, aB, merged);
    return merged;
}

} // namespace

void TreeBuilder::Rebuild(btDbvt& aTree) {
    _leaves.clear();
    _inner.clear();
    _stack.clear();
    if (aTree.m_root == nullptr) return;
    _stack.push_back(aTree.m_root);
    while (!_stack.empty()) {
        const btDbvtNode* node = _stack.back();
        _stack.pop_back();
        auto* mutableNode = const_cast<btDbvtNode*>(node);
        if (node->isleaf()) {
            Leaf leaf;
            leaf.node = mutableNode;
            leaf.centre = node->volume.Center();
            leaf.measure = WalkMeasure(node->volume);
            _leaves.push_back(leaf);
            continue;
        }
        _inner.push_back(mutableNode);
        _stack.push_back(node->childs[1]);
        _stack.push_back(node->childs[0]);
    }
    if (_leaves.size() < 3) return; // nothing to choose
    const std::size_t count = _leaves.size();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        std::vector<std::uint32_t>& order = _sorted[axis];
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
        std::sort(order.begin(), order.end(), [this, axis](std::uint32_t aA, std::uint32_t aB) {
            const btScalar a = _leaves[aA].centre[static_cast<int>(axis)];
            const btScalar b = _leaves[aB].centre[static_cast<int>(axis)];
            return a != b ? a < b : aA < aB;
        });
    }
    _first.assign(count, 0);
    _scratch.resize(count);
    _rightMeasure.resize(count);
    btDbvtNode* root = Build(0, _leaves.size(), 0);
    root->parent = nullptr;
    aTree.m_root = root;
}

btDbvtNode* TreeBuilder::Build(std::size_t aBegin, std::size_t aEnd, int aDepth) {
    const std::size_t count = aEnd - aBegin;
    if (count == 1) return _leaves[_sorted[0][aBegin]].node;

    // How the leaves split: those before aBegin + cut along the chosen axis go first, or only
    // the largest leaf; too deep, the leaves are halved along the axis their centres spread.
    int cutAxis = -1;
    std::size_t cut = count / 2;
    std::uint32_t largest = _sorted[0][aBegin];
    if (aDepth < kMaxSurfaceDepth) {
        // The cost of a cut: each side's measure times its leaves (the node's own measure is
        // common to all cuts and drops out). The leaves stay sorted along each axis, so every
        // cut along each is priced in one pass over them.
        double bestCost = std::numeric_limits<double>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            const std::vector<std::uint32_t>& order = _sorted[static_cast<std::size_t>(axis)];
            btDbvtVolume right = _leaves[order[aEnd - 1]].node->volume;
            for (std::size_t i = aEnd - 1; i > aBegin; --i) {
                right = Bounds(right, _leaves[order[i]].node->volume);
                _rightMeasure[i] = WalkMeasure(right);
            }
            btDbvtVolume left = _leaves[order[aBegin]].node->volume;
            for (std::size_t i = aBegin + 1; i < aEnd; ++i) {
                const double cost = WalkMeasure(left) * static_cast<double>(i - aBegin) +
                                    _rightMeasure[i] * static_cast<double>(aEnd - i);
                if (cost < bestCost) {
                    bestCost = cost;
                    cutAxis = axis;
                    cut = i - aBegin;
                }
                left = Bounds(left, _leaves[order[i]].node->volume);
            }
        }
        // The largest leaf alone: a walk meets it wherever it goes, the rest only where they are.
        for (std::size_t i = aBegin + 1; i < aEnd; ++i) {
            const std::uint32_t leaf = _sorted[0][i];
            if (_leaves[leaf].measure > _leaves[largest].measure ||
                (_leaves[leaf].measure == _leaves[largest].measure && leaf < largest))
                largest = leaf;
        }
        bool restStarted = false;
        btDbvtVolume rest;
        for (std::size_t i = aBegin; i < aEnd; ++i) {
            const std::uint32_t leaf = _sorted[0][i];
            if (leaf == largest) continue;
            rest = restStarted ? Bounds(rest, _leaves[leaf].node->volume) : _leaves[leaf].node->volume;
            restStarted = true;
        }
        const double largestCost = _leaves[largest].measure + WalkMeasure(rest) * static_cast<double>(count - 1);
        if (largestCost < bestCost) {
            cutAxis = 3;
            cut = 1;
        }
    }
    if (cutAxis < 0) {
        btVector3 low = _leaves[_sorted[0][aBegin]].centre;
        btVector3 high = low;
        for (std::size_t i = aBegin + 1; i < aEnd; ++i) {
            low.setMin(_leaves[_sorted[0][i]].centre);
            high.setMax(_leaves[_sorted[0][i]].centre);
        }
        cutAxis = (high - low).maxAxis();
    }

    // Mark the first side, then split each axis's order into the two sides, keeping it sorted.
    if (cutAxis == 3) {
        _first[largest] = 1;
    } else {
        const std::vector<std::uint32_t>& order = _sorted[static_cast<std::size_t>(cutAxis)];
        for (std::size_t i = aBegin; i < aEnd; ++i) _first[order[i]] = i < aBegin + cut ? 1 : 0;
    }
    for (std::vector<std::uint32_t>& order : _sorted) {
        std::size_t front = aBegin;
        std::size_t back = 0;
        for (std::size_t i = aBegin; i < aEnd; ++i) {
            const std::uint32_t leaf = order[i];
            if (_first[leaf]) order[front++] = leaf;
            else _scratch[back++] = leaf;
        }
        std::copy(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(back),
                  order.begin() + static_cast<std::ptrdiff_t>(front));
    }
    for (std::size_t i = aBegin; i < aEnd; ++i) _first[_sorted[0][i]] = 0;

    btDbvtNode* node = _inner.back();
    _inner.pop_back();
    btDbvtNode* nearSide = Build(aBegin, aBegin + cut, aDepth + 1);
    btDbvtNode* farSide = Build(aBegin + cut, aEnd, aDepth + 1);
    node->childs[0] = nearSide;
    node->childs[1] = farSide;
    nearSide->parent = node;
    farSide->parent = node;
    node->volume = Bounds(nearSide->volume, farSide->volume);
    return node;
}

} // namespace Platform::Physics
