/*
 * Tests Homography::RectangleToQuad, which builds a map from a width x height rectangle to four
 * given corner points, and Map, which carries rectangle coordinates through it. A valid map sends
 * each corner to its point and keeps straight lines straight. Collinear corners or an empty
 * rectangle give no map.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "recognition/rescue_quad.h"

namespace veltora {
namespace {

// The rectangle's corners land on the quadrilateral's, straight lines stay straight, and a
// slanted view crowds the far half: its midpoint lies nearer the short side.
TEST(Homography, CarriesTheRectangleOntoTheQuadrilateral) {
    struct Case {
        const char* name;
        PointD at00, atW0, at0H, atWH;
    };
    const Case cases[] = {
        {"scaled and shifted", {10, 20}, {110, 20}, {10, 220}, {110, 220}},
        {"turned", {50, 0}, {100, 50}, {0, 50}, {50, 100}},
        {"slanted", {30, 0}, {70, 0}, {0, 100}, {100, 100}},
    };
    for (const Case& c : cases) {
        // The arguments are width 4 and height 8, then the images of (0, 0), (W, 0), (0, H) and
        // (W, H) in that order.
        const std::optional<Homography> map = Homography::RectangleToQuad(4, 8, c.at00, c.atW0, c.at0H, c.atWH);
        ASSERT_TRUE(map) << c.name;
        const auto near = [&](PointD p, PointD q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-9; };
        EXPECT_TRUE(near(map->Map(0, 0), c.at00)) << c.name;
        EXPECT_TRUE(near(map->Map(4, 0), c.atW0)) << c.name;
        EXPECT_TRUE(near(map->Map(0, 8), c.at0H)) << c.name;
        EXPECT_TRUE(near(map->Map(4, 8), c.atWH)) << c.name;
        // (2, 4) lies on both diagonals.
        const PointD centre = map->Map(2, 4);
        const auto onLine = [](PointD p, PointD a, PointD b) {
            // The cross product of b - a and p - a is zero only when p lies on line ab.
            return std::abs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) < 1e-6;
        };
        EXPECT_TRUE(onLine(centre, c.at00, c.atWH) && onLine(centre, c.atW0, c.at0H)) << c.name;
    }
    const std::optional<Homography> slanted = Homography::RectangleToQuad(4, 8, {30, 0}, {70, 0}, {0, 100}, {100, 100});
    // The top side is 40 wide and the bottom 100, so the centre is drawn up above y = 50, toward
    // the short side.
    EXPECT_LT(slanted->Map(2, 4).y, 50);
}

TEST(Homography, RefusesADegenerateQuadrilateralOrAnEmptyRectangle) {
    // Four points on one line, then a zero-width rectangle.
    EXPECT_FALSE(Homography::RectangleToQuad(4, 8, {0, 0}, {10, 0}, {20, 0}, {30, 0}));
    EXPECT_FALSE(Homography::RectangleToQuad(0, 8, {0, 0}, {10, 0}, {0, 10}, {10, 10}));
}

}  // namespace
}  // namespace veltora
