/*
 * Cuts a cell-sized picture out of a recognised sheet image, copying it pixel by pixel into an
 * RGB32 image, and paints a one-pixel blue square over the window where the cell was measured.
 */
#include "ui/review_crops.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veltora {

QImage CellCrop(const Raster& image, Point16 centre, double width, double height) {
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    // For example, width 20.4 around x 100 gives w 20 and left 90, and reach 4.08 puts the outline
    // from 5.92 to 14.08 within the crop.
    const int left = centre.x - w / 2, top = centre.y - h / 2;
    QImage crop(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(crop.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::int32_t colour = image.ColourAt(left + x, top + y);
            row[x] = colour < 0 ? qRgb(70, 70, 70) : qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
    }
    QPainter painter(&crop);
    painter.setPen(QPen(QColor(0, 140, 220), 1));
    const double reach = width / 5;
    painter.drawRect(QRectF(centre.x - left - reach, centre.y - top - reach, 2 * reach, 2 * reach));
    return crop;
}

}  // namespace veltora
