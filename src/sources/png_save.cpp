/*
 * Encodes a raster as PNG bytes in memory with libpng's simplified writer and can save those bytes
 * to a file. A picture whose every pixel has equal low three bytes is stored as one-channel grey,
 * any other as RGB, decided by scanning the whole picture before the rows are packed.
 */
#include "sources/png_save.h"

#include <png.h>

#include <memory>

#include "recognition/file_bytes.h"

namespace veltora {

namespace {

bool AllGrey(const Raster& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t c = row[x];
            // XOR with the value shifted one byte is zero in the low 16 bits only when the low
            // three bytes are equal, e.g. 0x808080 passes and 0x808081 fails.
            if (((c ^ (c >> 8)) & 0xFFFFu) != 0) return false;  // R == G and G == B
        }
    }
    return true;
}

// The picture's rows as libpng's simplified writer takes them: one byte per pixel for
// grey, three for colour.
std::vector<std::uint8_t> PackedRows(const Raster& picture, bool grey) {
    const std::size_t channels = grey ? 1 : 3;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(picture.Width()) * picture.Height() * channels);
    std::uint8_t* out = packed.data();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t c = row[x];
            *out++ = static_cast<std::uint8_t>(c);
            if (!grey) {
                *out++ = static_cast<std::uint8_t>(c >> 8);
                *out++ = static_cast<std::uint8_t>(c >> 16);
            }
        }
    }
    return packed;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Raster& picture, std::string* error) {
    if (picture.Empty()) {
        if (error) *error = "empty image";
        return std::nullopt;
    }
    const bool grey = AllGrey(picture);
    const std::vector<std::uint8_t> rows = PackedRows(picture, grey);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.Width());
    png.height = static_cast<png_uint_32>(picture.Height());
    png.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    png.flags = PNG_IMAGE_FLAG_FAST;
    // The bound libpng gives for a file that does not compress at all; only the part
    // written is ever touched.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    // The buffer is sized for the worst case from the width, height and format set above.
    std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[size]);
    // On success libpng sets size to the bytes actually written, which bounds the copy below.
    if (!png_image_write_to_memory(&png, memory.get(), &size, 0, rows.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot encode the PNG image: ") + png.message;
        // Releases libpng's internal state left behind by the failed write.
        png_image_free(&png);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(memory.get(), memory.get() + size);
}

bool SavePng(const Raster& picture, const std::filesystem::path& file, bool replace, std::string* error) {
    const auto bytes = EncodePng(picture, error);
    // An encoding failure stops here with the error EncodePng already set.
    return bytes && WriteFileBytes(file, *bytes, replace, error);
}

}  // namespace veltora
