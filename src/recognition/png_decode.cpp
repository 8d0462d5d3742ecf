// PNG through libpng's simplified reading interface, which catches libpng's errors itself
// and reports them as a failed call. Transparency is laid over white paper.
#include <png.h>

#include "recognition/image_decoders.h"

namespace veltora::detail {

namespace {

// Frees libpng's reading state on every way out.
struct PngReader {
    png_image image{};
    PngReader() { image.version = PNG_IMAGE_VERSION; }
    ~PngReader() { png_image_free(&image); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

// libpng leaves R, G, B in the first three quarters of each raster row; each row is
// widened in place from its end, where a pixel is never written before it is read.
void WidenRgbRows(Raster& image) {
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        const auto* rgb = reinterpret_cast<const png_byte*>(row);
        for (int x = image.Width() - 1; x >= 0; --x) {
            const std::uint32_t r = rgb[3 * x], g = rgb[3 * x + 1], b = rgb[3 * x + 2];
            row[x] = b << 16 | g << 8 | r;
        }
    }
}

}  // namespace

std::optional<Raster> DecodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                const RasterSupply& supply) {
    PngReader reader;
    png_image& png = reader.image;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("damaged PNG file: ") + png.message;
        return std::nullopt;
    }
    std::optional<Raster> image = AllocateRaster("PNG", png.width, png.height, bytes.size(), supply, error);
    if (!image) return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    const png_color white{255, 255, 255};
    const auto rowStride = static_cast<png_int_32>(image->Width() * sizeof(std::uint32_t));
    if (!png_image_finish_read(&png, &white, image->Row(0), rowStride, nullptr)) {
        error = std::string("damaged PNG file: ") + png.message;
        return std::nullopt;
    }
    WidenRgbRows(*image);
    return image;
}

}  // namespace veltora::detail
