#pragma once
// The frame's inner edge as a quadrilateral in image pixels, and the perspective map that
// carries the template's grid onto it.
#include <array>
#include <optional>

namespace veltora {

struct PointD {
    double x = 0;
    double y = 0;
};

// Corners in image terms (top-left is the corner nearest the image's top-left).
struct FrameQuad {
    PointD tl, tr, bl, br;
};

// The projective map of the rectangle [0, width] × [0, height] onto a quadrilateral: (0, 0)
// goes to `at00`, (width, 0) to `atW0`, (0, height) to `at0H`, (width, height) to `atWH`.
class Homography {
public:
    // Nothing when the quadrilateral is degenerate (three corners on a line) or the
    // rectangle empty.
    static std::optional<Homography> RectangleToQuad(double width, double height, PointD at00, PointD atW0,
                                                      PointD at0H, PointD atWH);
    PointD Map(double u, double v) const;

private:
    std::array<double, 9> m_{};  // row-major 3×3
};

}  // namespace veltora
