#include "recognition/raster.h"

namespace veltora {

namespace {

std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Raster::Raster(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), pixels_(PixelCount(width, height), fill & 0x00FFFFFFu) {}

Raster Raster::ForOverwrite(int width, int height, Raster spare) {
    Raster image = std::move(spare);
    const std::size_t count = PixelCount(width, height);
    // Too small a block is given up first, so growing it does not copy its old pixels.
    if (image.pixels_.capacity() < count) image.pixels_ = {};
    image.pixels_.resize(count);
    image.width_ = width;
    image.height_ = height;
    return image;
}

}  // namespace veltora
