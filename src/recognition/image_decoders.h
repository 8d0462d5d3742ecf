#pragma once
// One decoder per file format, used by DecodeImage (image_file.cpp).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "recognition/image_file.h"
#include "recognition/raster.h"

namespace veltora::detail {

std::optional<Raster> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, const RasterAdmission& admit);
std::optional<Raster> DecodeBmp(std::span<const std::uint8_t> bytes, std::string& error, const RasterAdmission& admit);
std::optional<Raster> DecodePng(std::span<const std::uint8_t> bytes, std::string& error, const RasterAdmission& admit);

// The unfilled raster a decoder writes `width` x `height` pixels into, once the size is
// acceptable and `admit` (when given) lets it have the memory; otherwise nothing, with
// the reason in `error`. `fileBytes` is the size of the file being decoded.
std::optional<Raster> AllocateRaster(const char* format, std::int64_t width, std::int64_t height,
                                     std::size_t fileBytes, const RasterAdmission& admit, std::string& error);

}  // namespace veltora::detail
