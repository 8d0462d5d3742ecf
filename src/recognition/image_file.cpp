/*
 * Reads, decodes and writes sheet images. LoadImageFile reads at most kMaxImageFileBytes of a file
 * and hands them to DecodeImage, which chooses a decoder by the file's leading signature bytes.
 * Each decoder calls AllocateRaster once its header gives a size; AllocateRaster refuses
 * unacceptable sizes and may take reusable memory from the supply. A failure reason is built
 * locally and copied to the caller's error only when no image results. EncodeBmp produces a 24-bit
 * bottom-up bitmap, which SaveBmp writes after refusing an empty raster.
 */
#include "recognition/image_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "recognition/file_bytes.h"
#include "recognition/image_decoders.h"

namespace veltora {

namespace {

// The largest sheet file is an uncompressed 32-bit bitmap of the largest image, with room
// for its headers and palette.
constexpr std::uintmax_t kMaxImageFileBytes =
    static_cast<std::uintmax_t>(kMaxImagePixels) * 4 + (std::uintmax_t{1} << 16);

// The size check comes first so that std::equal never reads past a short input, such as a 2-byte
// file compared against the 8-byte PNG signature.
bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

void PutLe16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
// Little-endian: the low 16 bits go to the first two bytes and the high 16 bits to the next two.
void PutLe32(std::uint8_t* at, std::uint32_t value) {
    PutLe16(at, value);
    PutLe16(at + 2, value >> 16);
}

}  // namespace

// The && chain bounds each side before the product is formed.
bool ImageSizeAcceptable(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

namespace detail {

std::optional<Raster> AllocateRaster(const char* format, std::int64_t width, std::int64_t height,
                                     std::size_t fileBytes, const RasterSupply& supply, std::string& error) {
    if (!ImageSizeAcceptable(width, height)) {
        // A side below 1 is reported as "no pixels". Any other refusal is reported as too large,
        // for example "BMP image too large: 9000 x 9000", which exceeds the 80-million-pixel
        // limit.
        error = std::string(format) + (width < 1 || height < 1 ? " image has no pixels: " : " image too large: ") +
                std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    // The supply is asked for 4 bytes per pixel plus the file size. For a 1000 x 2000 image from a
    // 300000-byte file that is 8300000 bytes. Without a supply, an empty Raster is passed.
    Raster spare = supply ? supply(static_cast<std::size_t>(width * height) * sizeof(std::uint32_t) + fileBytes)
                          : Raster{};
    return Raster::ForOverwrite(static_cast<int>(width), static_cast<int>(height), std::move(spare));
}

}  // namespace detail

std::optional<Raster> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error,
                                  const RasterSupply& supply) {
    static constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
    static constexpr std::array<std::uint8_t, 2> kBmp{'B', 'M'};
    static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string reason;
    std::optional<Raster> image;
    if (StartsWith(bytes, kJpeg)) {
        image = detail::DecodeJpeg(bytes, reason, supply);
    } else if (StartsWith(bytes, kBmp)) {
        image = detail::DecodeBmp(bytes, reason, supply);
    } else if (StartsWith(bytes, kPng)) {
        image = detail::DecodePng(bytes, reason, supply);
    } else {
        reason = "not a JPEG, BMP or PNG image";
    }
    // The error pointer may be null, and it is left untouched when decoding succeeds.
    if (!image && error) *error = std::move(reason);
    return image;
}

std::optional<Raster> LoadImageFile(const std::filesystem::path& file, std::string* error,
                                    const RasterSupply& supply) {
    std::string reason;
    std::optional<Raster> image;
    if (const auto bytes = ReadFileBytes(file, kMaxImageFileBytes, &reason)) {
        image = DecodeImage(*bytes, &reason, supply);
        // The path is prefixed only to decode failures. A reason given by ReadFileBytes is kept as
        // it is.
        if (!image) reason = file.string() + ": " + reason;
    }
    if (!image && error) *error = std::move(reason);
    return image;
}

std::vector<std::uint8_t> EncodeBmp(const Raster& image) {
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    const auto width = static_cast<std::uint32_t>(image.Width());
    const auto height = static_cast<std::uint32_t>(image.Height());
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const std::uint64_t pixelBytes = std::uint64_t{stride} * height;
    // The buffer is zero-filled, so the padding bytes and the unset header fields stay 0.
    std::vector<std::uint8_t> out(kHeaderBytes + pixelBytes, 0);
    std::uint8_t* h = out.data();
    h[0] = 'B';
    h[1] = 'M';
    // The size field saturates at 0xFFFFFFFF rather than wrapping.
    PutLe32(h + 2, static_cast<std::uint32_t>(std::min<std::uint64_t>(out.size(), 0xFFFFFFFFu)));
    PutLe32(h + 10, kHeaderBytes);
    PutLe32(h + 14, 40);
    PutLe32(h + 18, width);
    PutLe32(h + 22, height);
    PutLe16(h + 26, 1);
    PutLe16(h + 28, 24);
    PutLe32(h + 34, static_cast<std::uint32_t>(std::min<std::uint64_t>(pixelBytes, 0xFFFFFFFFu)));
    // Resolution is given in pixels per metre.
    PutLe32(h + 38, 3780);  // 96 dpi
    PutLe32(h + 42, 3780);
    for (std::uint32_t y = 0; y < height; ++y) {
        // File row y holds raster row height-1-y, because the bitmap is stored bottom-up.
        const std::uint32_t* source = image.Row(static_cast<int>(height - 1 - y));
        std::uint8_t* row = out.data() + kHeaderBytes + std::uint64_t{stride} * y;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t colour = source[x];
            // A raster pixel is 0x00BBGGRR, while the bitmap stores blue, green and red in that
            // order.
            row[3 * x] = static_cast<std::uint8_t>(colour >> 16);     // blue
            row[3 * x + 1] = static_cast<std::uint8_t>(colour >> 8);  // green
            row[3 * x + 2] = static_cast<std::uint8_t>(colour);       // red
        }
    }
    return out;
}

bool SaveBmp(const Raster& image, const std::filesystem::path& file, std::string* error) {
    if (image.Empty()) {
        if (error) *error = "empty image";
        return false;
    }
    return WriteFileBytes(file, EncodeBmp(image), true, error);
}

}  // namespace veltora
