#pragma once
// The picture reduced by a whole factor for the rescue's search of the frame: one grey level
// per f × f block, the mean of GreyOf over four central pixels of the block's middle row
// (all of that row's pixels when the factor is smaller). One row per block halves the
// memory read against a square of pixels, and averages the same number of them against
// noise.
#include <cstdint>
#include <vector>

#include "recognition/raster.h"

namespace veltora {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;  // row after row
};

// Blocks that do not fit whole at the right and bottom edges are left out.
// Precondition: factor >= 1.
GreyImage ReducedGrey(const Raster& image, int factor);

}  // namespace veltora
