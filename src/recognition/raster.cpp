#include "recognition/raster.h"

namespace veltora {

namespace {

std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Raster::Raster(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), pixels_(PixelCount(width, height), fill & 0x00FFFFFFu) {}

Raster::Raster(int width, int height, Unfilled) : width_(width), height_(height), pixels_(PixelCount(width, height)) {}

Raster Raster::ForOverwrite(int width, int height) { return Raster(width, height, Unfilled{}); }

}  // namespace veltora
