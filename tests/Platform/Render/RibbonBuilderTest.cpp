/*
 * Checks how a line through points becomes a ribbon of triangles that faces the eye. A LineDraw
 * and an eye go in, and each point comes out as two vertices, one on either side of the line,
 * which an index list then joins into quads. The helpers and tests rely on that pairing: vertices
 * 2i and 2i + 1 belong to point i.
 */
#include "Platform/Render/RibbonBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using namespace Platform;

namespace {

// Eye far up the -Z axis looking at lines laid out in the XY plane.
RibbonEye FrontEye() { return RibbonEye{{0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f}, false}; }

// Sizes the output from the count function and checks that the builder fills exactly that many, so
// tests can index by point.
std::vector<RibbonVertex> Build(const LineDraw& aLine, const RibbonEye& aEye = FrontEye()) {
    std::vector<RibbonVertex> out(RibbonVertexCount(aLine.points.size()));
    EXPECT_EQ(BuildRibbon(aLine, aEye, out), out.size());
    return out;
}

float WidthAtPoint(const std::vector<RibbonVertex>& aV, std::size_t aPoint) {
    return glm::length(aV[2 * aPoint].position - aV[2 * aPoint + 1].position);
}

bool AllFinite(const std::vector<RibbonVertex>& aV) {
    for (const RibbonVertex& v : aV)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(v.position[k])) return false;
    return true;
}

} // namespace

// n points need 2n vertices and 6(n - 1) indices: 51 points make 102 and 50 * 6 = 300. A single
// point has no direction, so it gives nothing even when the output has room.
TEST(RibbonBuilder, CountsTwoVerticesPerPointAndNothingBelowTwoPoints) {
    EXPECT_EQ(RibbonVertexCount(0), 0u);
    EXPECT_EQ(RibbonVertexCount(1), 0u);
    EXPECT_EQ(RibbonVertexCount(2), 4u);
    EXPECT_EQ(RibbonVertexCount(51), 102u);
    EXPECT_EQ(RibbonIndexCount(51), 300u);

    const glm::vec3 one[1] = {{0, 0, 0}};
    LineDraw line;
    line.points = one;
    RibbonVertex out[4];
    EXPECT_EQ(BuildRibbon(line, FrontEye(), out), 0u);
}

TEST(RibbonBuilder, RefusesAnOutputThatIsTooSmall) {
    const glm::vec3 pts[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    LineDraw line;
    line.points = pts;
    // Three points need 6 vertices; with room for 5 the builder returns 0 and not a shortened
    // ribbon.
    RibbonVertex out[5];
    EXPECT_EQ(BuildRibbon(line, FrontEye(), out), 0u);
}

TEST(RibbonBuilder, WidthRunsFromStartToEndAlongTheLengthTimesTheMultiplier) {
    // Uneven spacing: the width follows length, not point index.
    const glm::vec3 pts[3] = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    LineDraw line;
    line.points = pts;
    line.startWidth = 1.0f;
    line.endWidth = 0.5f;
    line.widthMultiplier = 2.0f;
    // The middle point lies 1 of 4 units along, so t = 0.25 and the width is 2 * (1 - 0.5 * 0.25)
    // = 1.75. Going by index would use t = 0.5 and give 1.5.
    const auto v = Build(line);
    EXPECT_NEAR(WidthAtPoint(v, 0), 2.0f, 1e-5f);
    EXPECT_NEAR(WidthAtPoint(v, 1), 2.0f * (1.0f - 0.5f * 0.25f), 1e-5f);
    EXPECT_NEAR(WidthAtPoint(v, 2), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);
    // Centred on the line, offset across it (in the XY plane, facing the eye).
    EXPECT_NEAR(v[2].position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v[3].position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v[2].position.y, -v[3].position.y, 1e-6f);
}

TEST(RibbonBuilder, PerPointWidthsRepeatTheLastWhenShort) {
    const glm::vec3 pts[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // One width fewer than there are points, so the third point takes 0.6 as well, and the
    // multiplier makes it 0.3.
    const float widths[2] = {0.2f, 0.6f};
    LineDraw line;
    line.points = pts;
    line.widths = widths;
    line.widthMultiplier = 0.5f;
    const auto v = Build(line);
    EXPECT_NEAR(WidthAtPoint(v, 0), 0.1f, 1e-6f);
    EXPECT_NEAR(WidthAtPoint(v, 1), 0.3f, 1e-6f);
    EXPECT_NEAR(WidthAtPoint(v, 2), 0.3f, 1e-6f);
}

// The ribbon's side must be at right angles to the direction to the eye. A perspective eye gives
// each point a direction of its own, so each is checked separately.
TEST(RibbonBuilder, FacesThePerspectiveEye) {
    const glm::vec3 pts[3] = {{0, 0, 0}, {0, 3, 2}, {1, 5, 7}};
    LineDraw line;
    line.points = pts;
    const RibbonEye eye{{4.0f, -2.0f, -10.0f}, {0, 0, 1}, false};
    const auto v = Build(line, eye);
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 side = v[2 * i].position - v[2 * i + 1].position;
        EXPECT_NEAR(glm::dot(glm::normalize(side), glm::normalize(eye.position - pts[i])), 0.0f, 1e-5f);
    }
}

// Equal neighbours give a segment of zero length that cannot be normalized, and when all points
// coincide the total length is zero as well. Points in line with the eye leave a zero cross
// product between line and view. The width must hold in each case.
TEST(RibbonBuilder, CoincidentPointsNeverProduceNaN) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
    };
    const std::vector<Case> cases = {
        {"all at origin", std::vector<glm::vec3>(51, glm::vec3(0.0f))},
        {"leading duplicates", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"trailing duplicates", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {"pointing at the eye", {{0, 0, 0}, {0, 0, -1}, {0, 0, -2}}},
        {"bend towards the eye", {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {2, 0, -1}}},
    };
    for (const Case& c : cases) {
        LineDraw line;
        line.points = c.points;
        line.startWidth = line.endWidth = 0.5f;
        const auto v = Build(line);
        EXPECT_TRUE(AllFinite(v)) << c.name;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(WidthAtPoint(v, i), 0.5f, 1e-5f) << c.name << " point " << i;
            EXPECT_TRUE(std::isfinite(v[2 * i].u)) << c.name;
        }
    }
}

TEST(RibbonBuilder, ColoursComeFromTheGradientAlongTheLengthTimesTheLineColour) {
    const glm::vec3 pts[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    LineDraw line;
    line.points = pts;
    line.gradient = Gradient::Linear({1, 0, 0, 1}, {0, 0, 1, 0});
    line.color = {1.0f, 1.0f, 1.0f, 0.5f};
    // At the middle the gradient gives (0.5, 0, 0.5, 0.5), and the line's alpha of 0.5 takes the
    // last to 0.25.
    const auto v = Build(line);
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(v[2].color, glm::vec4(0.5f, 0, 0.5f, 0.25f));
    EXPECT_EQ(v[5].color, glm::vec4(0, 0, 1, 0));
}

TEST(RibbonBuilder, LocalSpaceLinesAreMovedIntoTheWorld) {
    const glm::vec3 pts[2] = {{0, 0, 0}, {1, 0, 0}};
    LineDraw line;
    line.points = pts;
    line.useWorldSpace = false;
    line.localToWorld[3] = glm::vec4(10, 20, 30, 1);
    const auto v = Build(line);
    // The mean of a point's two vertices is the point itself, whichever way the ribbon faces.
    EXPECT_NEAR((v[0].position.x + v[1].position.x) * 0.5f, 10.0f, 1e-5f);
    EXPECT_NEAR((v[0].position.y + v[1].position.y) * 0.5f, 20.0f, 1e-5f);
}

TEST(RibbonBuilder, NegativeOrNonFiniteWidthsCollapseToZero) {
    const glm::vec3 pts[2] = {{0, 0, 0}, {1, 0, 0}};
    // Ordered comparisons with NaN are false, so a check for less than zero alone would let it
    // through to the positions.
    const float widths[2] = {-1.0f, std::nanf("")};
    LineDraw line;
    line.points = pts;
    line.widths = widths;
    const auto v = Build(line);
    EXPECT_EQ(WidthAtPoint(v, 0), 0.0f);
    EXPECT_EQ(WidthAtPoint(v, 1), 0.0f);
}

TEST(RibbonBuilder, IndicesFormTwoTrianglesPerSegmentFromTheBaseVertex) {
    // The three points own the vertex pairs 10-11, 12-13 and 14-15. The two triangles of a quad
    // share an edge, such as 11-12, and run along it in opposite ways, which keeps their winding
    // the same.
    std::uint32_t idx[12];
    ASSERT_EQ(BuildRibbonIndices(3, 10, idx), 12u);
    const std::uint32_t expected[12] = {10, 11, 12, 12, 11, 13, 12, 13, 14, 14, 13, 15};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(idx[i], expected[i]);
}
