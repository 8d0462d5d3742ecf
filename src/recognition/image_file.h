#pragma once
// Sheet images on disk: JPEG (libjpeg-turbo, natural size, default decoder settings),
// BMP (1/4/8/16/24/32 bit, our own reader) and PNG (libpng). The format is told by the
// file's first bytes, not by its name. Damaged, truncated or oversized files are refused
// with a reason; nothing larger than kMaxImageSide per side or kMaxImagePixels in all is
// ever allocated. Rows are decoded straight into the raster, which is not filled
// beforehand, so a file whose header claims more than its data holds costs the rows it
// really holds, not the size it claims.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "recognition/raster.h"

namespace veltora {

// The largest sheet a scanner feeds at the finest resolution worth reading is an A3 page
// at 600 dpi: 7016 x 9921 = 69.6 mega-pixels. 80 mega-pixels leaves room for a scanner's
// overscan margin (7200 x 11000 fits) and bounds a raster at 320 MB; anything larger is
// not a sheet.
inline constexpr std::int64_t kMaxImagePixels = 80'000'000;

// Called by a decoder once the header is read and the image acceptable, with the bytes
// the raster and the file take, before the raster is allocated. It may wait until that
// much memory may be spent, and may return an image already read whose memory the new
// raster then reuses (see ImagePrefetcher).
using RasterSupply = std::function<Raster(std::size_t bytes)>;

// The decoded image, or nothing with the reason in `error` (when given).
std::optional<Raster> LoadImageFile(const std::filesystem::path& file, std::string* error = nullptr,
                                    const RasterSupply& supply = {});
std::optional<Raster> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                  const RasterSupply& supply = {});

// True when width x height may be decoded (both sides 1..kMaxImageSide, area within
// kMaxImagePixels).
bool ImageSizeAcceptable(std::int64_t width, std::int64_t height);

// Writes the raster as a 24-bit bottom-up Windows bitmap through a temporary file and a
// rename. False (with the reason) when the raster is empty or the file cannot be written.
bool SaveBmp(const Raster& image, const std::filesystem::path& file, std::string* error = nullptr);
// The bytes SaveBmp writes.
std::vector<std::uint8_t> EncodeBmp(const Raster& image);

}  // namespace veltora
