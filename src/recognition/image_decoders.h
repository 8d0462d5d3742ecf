#pragma once
// One decoder per file format, used by DecodeImage (image_file.cpp).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "recognition/image_file.h"
#include "recognition/raster.h"

namespace veltora::detail {

std::optional<Raster> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, const RasterSupply& supply);
std::optional<Raster> DecodeBmp(std::span<const std::uint8_t> bytes, std::string& error, const RasterSupply& supply);
std::optional<Raster> DecodePng(std::span<const std::uint8_t> bytes, std::string& error, const RasterSupply& supply);

// The unfilled raster a decoder writes `width` x `height` pixels into, once the size is
// acceptable and `supply` (when given) lets it have the memory, in the memory `supply`
// hands back when it can; otherwise nothing, with the reason in `error`. `fileBytes` is
// the size of the file being decoded.
std::optional<Raster> AllocateRaster(const char* format, std::int64_t width, std::int64_t height,
                                     std::size_t fileBytes, const RasterSupply& supply, std::string& error);

}  // namespace veltora::detail
