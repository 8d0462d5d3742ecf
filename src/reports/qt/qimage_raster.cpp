/*
 * Converts between Qt images and the recogniser's raster pixel by pixel, with red in the low byte,
 * green in the next and blue in the third; the top byte stays zero and alpha is dropped.
 */
#include "reports/qt/qimage_raster.h"

namespace veltora {

Raster ToRaster(const QImage& image) {
    // Converting first gives one 32-bit QRgb per pixel whatever the source format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Raster raster(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint32_t* out = raster.Row(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = static_cast<std::uint32_t>(qRed(line[x])) | static_cast<std::uint32_t>(qGreen(line[x])) << 8 |
                     static_cast<std::uint32_t>(qBlue(line[x])) << 16;
    }
    return raster;
}

QImage ToQImage(const Raster& raster) {
    // Every pixel is written below, so the new image needs no fill.
    QImage image(raster.Width(), raster.Height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.Height(); ++y) {
        const std::uint32_t* in = raster.Row(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.Width(); ++x)
            line[x] = qRgb(static_cast<int>(in[x] & 0xFFu), static_cast<int>((in[x] >> 8) & 0xFFu),
                           static_cast<int>((in[x] >> 16) & 0xFFu));
    }
    return image;
}

}  // namespace veltora
