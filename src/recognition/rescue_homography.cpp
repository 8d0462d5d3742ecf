/*
 * Builds a projective map from a rectangle onto a quadrilateral and applies it. RectangleToQuad
 * solves the unit-square case in closed form, fixes the last matrix entry at 1, and divides the
 * first two columns by width and height so that rectangle coordinates go straight in. Map divides
 * by the third row.
 */
#include <cmath>

#include "recognition/rescue_quad.h"

namespace veltora {

std::optional<Homography> Homography::RectangleToQuad(double width, double height, PointD at00, PointD atW0,
                                                       PointD at0H, PointD atWH) {
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    // The unit square onto the quadrilateral in closed form; the rectangle is scaled onto the
    // unit square first.
    const double sx = at00.x - atW0.x + atWH.x - at0H.x;
    const double sy = at00.y - atW0.y + atWH.y - at0H.y;
    const double dx1 = atW0.x - atWH.x, dx2 = at0H.x - atWH.x;
    const double dy1 = atW0.y - atWH.y, dy2 = at0H.y - atWH.y;
    const double det = dx1 * dy2 - dx2 * dy1;
    // det is the cross product of the two sides that meet at atWH; it is zero when atW0, atWH and
    // at0H lie on one line.
    if (std::abs(det) < 1e-9) return std::nullopt;
    // For a parallelogram, sx and sy are both 0, so g = h = 0 and the map is affine.
    const double g = (sx * dy2 - dx2 * sy) / det;
    const double h = (dx1 * sy - sx * dy1) / det;
    Homography map;
    // Check at (width, 0): x = (atW0.x − at00.x + g·atW0.x + at00.x) / (g + 1), which gives
    // atW0.x.
    map.m_ = {(atW0.x - at00.x + g * atW0.x) / width, (at0H.x - at00.x + h * at0H.x) / height, at00.x,
              (atW0.y - at00.y + g * atW0.y) / width, (at0H.y - at00.y + h * at0H.y) / height, at00.y,
              g / width,                              h / height,                              1.0};
    return map;
}

PointD Homography::Map(double u, double v) const {
    const double w = m_[6] * u + m_[7] * v + m_[8];
    return {(m_[0] * u + m_[1] * v + m_[2]) / w, (m_[3] * u + m_[4] * v + m_[5]) / w};
}

}  // namespace veltora
