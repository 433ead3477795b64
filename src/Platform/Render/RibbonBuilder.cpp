/*
 * Turns the points of a line into a flat strip of triangles that faces the eye. BuildRibbon goes
 * over the points twice: it first parks each transformed position and the length so far in the
 * even output vertices, then replaces them with finished left and right pairs. BuildRibbonIndices
 * needs only the point count, so it must be given the same count as the vertices it joins. Nothing
 * is kept between calls, and both builders write nothing when the output span is too small.
 */
#include "Platform/Render/RibbonBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Compared with squared lengths, so vectors of about 1e-6 units or shorter count as having no
// direction.
constexpr float kMinLengthSq = 1e-12f;

glm::vec3 PointAt(const LineDraw& aLine, std::size_t aIndex) {
    const glm::vec3& p = aLine.points[aIndex];
    if (aLine.useWorldSpace) return p;
    return glm::vec3(aLine.localToWorld * glm::vec4(p, 1.0f));
}

bool TryNormalize(const glm::vec3& aV, glm::vec3& aOut) {
    const float lenSq = glm::dot(aV, aV);
    // Written as a negated test so that NaN fails too. On failure aOut keeps its old value, which
    // callers use as their fallback.
    if (!(lenSq > kMinLengthSq) || !std::isfinite(lenSq)) return false;
    aOut = aV / std::sqrt(lenSq);
    return true;
}

// A unit vector perpendicular to aAxis, for lines that give no usable direction at all.
glm::vec3 AnyPerpendicular(const glm::vec3& aAxis) {
    // An axis close to Y would make the cross product with Y nearly vanish, so X takes over there.
    const glm::vec3 helper = std::abs(aAxis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 out(1, 0, 0);
    TryNormalize(glm::cross(helper, aAxis), out);
    return out;
}

} // namespace

float RibbonWidthAt(const LineDraw& aLine, std::size_t aIndex, float aNormalisedLength) {
    float width;
    // Per-point widths win over the start and end widths, and the last one repeats: with three
    // widths, point 5 uses widths[2].
    if (!aLine.widths.empty())
        width = aLine.widths[std::min(aIndex, aLine.widths.size() - 1)];
    else
        width = aLine.startWidth + (aLine.endWidth - aLine.startWidth) * aNormalisedLength;
    width *= aLine.widthMultiplier;
    return std::isfinite(width) ? std::max(width, 0.0f) : 0.0f;
}

std::size_t BuildRibbon(const LineDraw& aLine, const RibbonEye& aEye, std::span<RibbonVertex> aOut) {
    const std::size_t n = aLine.points.size();
    const std::size_t needed = RibbonVertexCount(n);
    if (needed == 0 || aOut.size() < needed) return 0;

    // Pass 1: positions and cumulative length (kept in the output to avoid a scratch buffer).
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = PointAt(aLine, i);
        if (i > 0) {
            const float seg = glm::length(p - aOut[2 * (i - 1)].position);
            if (std::isfinite(seg)) total += seg;
        }
        aOut[2 * i].position = p;
        aOut[2 * i].u = total;
    }

    // The first usable segment direction, for leading coincident points.
    glm::vec3 direction(0.0f);
    bool haveDirection = false;
    for (std::size_t i = 1; i < n && !haveDirection; ++i)
        haveDirection = TryNormalize(aOut[2 * i].position - aOut[2 * (i - 1)].position, direction);

    glm::vec3 side(0.0f);
    bool haveSide = false;
    glm::vec3 prev = aOut[0].position; // raw position of point i-1 (its slot is already final)
    for (std::size_t i = 0; i < n; ++i) {
        // Both values must be read before this slot is overwritten below; the next point's slot
        // still holds its first-pass position.
        const glm::vec3 p = aOut[2 * i].position;
        const float along = aOut[2 * i].u;
        const glm::vec3 next = aOut[2 * (i + 1 < n ? i + 1 : i)].position;
        // Central difference where possible, one-sided otherwise, else keep the last direction.
        glm::vec3 d;
        if (TryNormalize(next - prev, d) || TryNormalize(next - p, d) || TryNormalize(p - prev, d)) {
            direction = d;
            haveDirection = true;
        }

        const glm::vec3 toEye = aEye.orthographic ? -aEye.forward : aEye.position - p;
        glm::vec3 s;
        // The cross product vanishes when the line points straight at the eye; an earlier side
        // then stays in use.
        if (haveDirection && TryNormalize(glm::cross(direction, toEye), s)) {
            // Keep the strip from twisting where the line curls towards the eye.
            if (haveSide && glm::dot(s, side) < 0.0f) s = -s;
            side = s;
            haveSide = true;
        } else if (!haveSide) {
            glm::vec3 eyeAxis(0, 0, 1);
            TryNormalize(toEye, eyeAxis);
            side = haveDirection ? AnyPerpendicular(direction) : AnyPerpendicular(eyeAxis);
            haveSide = true;
        }

        // Points at lengths 0, 1 and 4 get t = 0, 0.25 and 1. With no length at all, t is spread
        // by index; n is at least 2 here, so the divisor is not zero.
        const float t = total > 0.0f ? along / total
                                     : static_cast<float>(i) / static_cast<float>(n - 1);
        const float halfWidth = 0.5f * RibbonWidthAt(aLine, i, t);
        const glm::vec4 color = aLine.gradient.Evaluate(t) * aLine.color;
        aOut[2 * i] = {p + side * halfWidth, color, t};
        aOut[2 * i + 1] = {p - side * halfWidth, color, t};
        prev = p;
    }
    return needed;
}

std::size_t BuildRibbonIndices(std::size_t aPointCount, std::uint32_t aBaseVertex, std::span<std::uint32_t> aOut) {
    const std::size_t needed = RibbonIndexCount(aPointCount);
    if (needed == 0 || aOut.size() < needed) return 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i + 1 < aPointCount; ++i) {
        // With base 10, segment 1 starts at 12 and gives 12, 13, 14 and 14, 13, 15: two triangles
        // sharing an edge, wound the same way.
        const auto a = aBaseVertex + static_cast<std::uint32_t>(2 * i);
        aOut[k++] = a;
        aOut[k++] = a + 1;
        aOut[k++] = a + 2;
        aOut[k++] = a + 2;
        aOut[k++] = a + 1;
        aOut[k++] = a + 3;
    }
    return needed;
}

} // namespace Platform
