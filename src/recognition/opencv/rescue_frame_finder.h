#pragma once
// Finds the inner edge of a sheet's printed frame where the method's walks from the image
// centre cannot: strongly turned, photographed at a slant, noisy or blurred sheets, and
// photographs that show the paper's edge on a desk. Kept in its own library, the only one
// that links OpenCV, so the method never depends on it.
#include <optional>

#include "recognition/raster.h"
#include "recognition/rescue_quad.h"

namespace veltora {

// The frame's inner edge, corners in image terms, or nothing when no frame-like
// quadrilateral is found.
std::optional<FrameQuad> FindFrameInnerEdge(const Raster& image);

}  // namespace veltora
