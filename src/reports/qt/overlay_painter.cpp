/*
 * Draws a recognised sheet's reading onto its image with Qt and saves the result as a JPEG.
 * AnnotatedSheet converts the raster, paints the overlay in image pixels and then adds the
 * caption. The grid and frame come first, then each option and digit ring, then the digit text, so
 * later marks lie on top. Pen widths are a share of the overlay's cell width, so the marks scale
 * with the sheet.
 */
#include "reports/qt/overlay_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "reports/qt/qimage_raster.h"
#include "sources/jpeg_save.h"

namespace veltora {
namespace {

// Alpha 90 keeps the grid translucent over the bubbles.
const QColor kGridColour(0, 110, 255, 90);
const QColor kCornerColour(200, 0, 200);
const QColor kDigitTextColour(0, 90, 200);

QPointF At(Point16 p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// A pen `share` of a cell wide in image pixels, never thinner than one device pixel.
QPen OverlayPen(const QPainter& painter, const SheetOverlay& overlay, const QColor& colour, double share) {
    // The painter's x scale, summing m11 and m21 so a rotated transform still counts. 1/scale is
    // one device pixel in image units.
    const double scale = std::max(std::abs(painter.transform().m11()) + std::abs(painter.transform().m21()), 1e-6);
    // Example: cellWidth 30 and share 0.03 give 0.9; at a scale of 0.25 the floor of 4 image
    // pixels wins.
    QPen pen(colour, std::max(overlay.cellWidth * share, 1.0 / scale));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PaintCell(QPainter& painter, const SheetOverlay& overlay, const OverlayCell& cell) {
    const QColor colour = ToneColour(cell.tone);
    const QRectF ring(At(cell.centre) - QPointF(overlay.cellWidth * 0.4, overlay.cellHeight * 0.4),
                      QSizeF(overlay.cellWidth * 0.8, overlay.cellHeight * 0.8));
    // Filled or toned rings get 0.09 of a cell, and plain empty rings get 0.04.
    QPen pen = OverlayPen(painter, overlay, colour, cell.filled || cell.tone != CellTone::kEmpty ? 0.09 : 0.04);
    // kKey has the same green as kFilled, so the dash is what tells them apart.
    if (cell.tone == CellTone::kKey) pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    QColor fill = colour;
    // An unfilled cell gets alpha 0, so only its ring shows.
    fill.setAlpha(cell.filled ? 70 : 0);
    painter.setBrush(fill);
    painter.drawEllipse(ring);
}

// The character read for a digit, one cell beyond its first cell, away from the others.
void PaintDigitText(QPainter& painter, const SheetOverlay& overlay, const OverlayDigit& digit) {
    // Two cells are needed to give a direction.
    if (digit.cells.size() < 2) return;
    const QPointF first = At(digit.cells[0].centre);
    // Reflects the second cell's centre through the first: first (100, 200) and second (100, 230)
    // give (100, 170).
    const QPointF beyond = first + (first - At(digit.cells[1].centre));
    const QRectF box(beyond - QPointF(overlay.cellWidth / 2, overlay.cellHeight / 2),
                     QSizeF(overlay.cellWidth, overlay.cellHeight));
    QFont font = painter.font();
    // 0.8 of the smaller cell side, at least 1 pixel.
    font.setPixelSize(std::max(1, static_cast<int>(std::min(overlay.cellWidth, overlay.cellHeight) * 0.8)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(digit.doubtful ? ToneColour(CellTone::kDoubtful) : kDigitTextColour);
    // "?" when no character was read.
    painter.drawText(box, Qt::AlignCenter, digit.text.empty() ? QStringLiteral("?") : QString::fromStdString(digit.text));
}

}  // namespace

QColor ToneColour(CellTone tone) {
    switch (tone) {
        case CellTone::kEmpty: return {120, 120, 140};
        case CellTone::kFilled: return {0, 150, 60};
        case CellTone::kWrong: return {225, 0, 0};
        case CellTone::kKey: return {0, 150, 60};
        case CellTone::kDoubtful: return {255, 150, 0};
    }
    // Reached only for a value outside the listed enumerators.
    return Qt::black;
}

void PaintSheetOverlay(QPainter& painter, const SheetOverlay& overlay) {
    if (!overlay.recognised) return;
    // save and restore leave the caller's pen, brush and font as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(OverlayPen(painter, overlay, kGridColour, 0.03));
    for (const GridLine& line : overlay.grid) painter.drawLine(At(line.from), At(line.to));

    // The frame through its corners, and a cross at each corner.
    painter.setPen(OverlayPen(painter, overlay, kCornerColour, 0.06));
    painter.setBrush(Qt::NoBrush);
    QPolygonF frame;
    // The polygon joins the corners in the order overlay.corners holds them.
    for (const Point16 corner : overlay.corners) frame << At(corner);
    painter.drawPolygon(frame);
    // Each arm reaches one cell width each way from the corner.
    const double arm = overlay.cellWidth;
    for (const QPointF corner : frame) {
        painter.drawLine(corner - QPointF(arm, 0), corner + QPointF(arm, 0));
        painter.drawLine(corner - QPointF(0, arm), corner + QPointF(0, arm));
    }

    for (const OverlayQuestion& question : overlay.questions)
        for (const OverlayCell& cell : question.options) PaintCell(painter, overlay, cell);
    for (const OverlayDigit& digit : overlay.digits) {
        for (const OverlayCell& cell : digit.cells) PaintCell(painter, overlay, cell);
        PaintDigitText(painter, overlay, digit);
    }
    painter.restore();
}

void PaintOverlayCaption(QPainter& painter, const SheetOverlay& overlay, const QRectF& area, double letterHeight,
                         Qt::Edge edge) {
    // An empty caption draws nothing, not even the box.
    if (overlay.caption.empty()) return;
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(letterHeight)));
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double margin = letterHeight / 3;
    double width = 0;
    for (const std::string& line : overlay.caption)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
    // Width is capped at the area's width and height is not, so long captions can run past the
    // area.
    const QSizeF size(std::min(width + 2 * margin, area.width()),
                      metrics.lineSpacing() * static_cast<double>(overlay.caption.size()) + 2 * margin);
    // The box is placed at the area's bottom-left or top-left corner.
    const QRectF box(edge == Qt::BottomEdge ? area.bottomLeft() - QPointF(0, size.height()) : area.topLeft(), size);
    painter.setPen(QPen(Qt::black, std::max(1.0, letterHeight / 12)));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    painter.setPen(Qt::black);
    // The first baseline sits one ascent below the inner margin.
    QPointF baseline = box.topLeft() + QPointF(margin, margin + metrics.ascent());
    for (const std::string& line : overlay.caption) {
        painter.drawText(baseline, QString::fromStdString(line));
        baseline.ry() += metrics.lineSpacing();
    }
    painter.restore();
}

QImage AnnotatedSheet(const Raster& image, const SheetOverlay& overlay) {
    QImage sheet = ToQImage(image);
    if (sheet.isNull()) return sheet;
    QPainter painter(&sheet);
    PaintSheetOverlay(painter, overlay);
    // Letters about a fortieth of the sheet's height: readable on a printed page. The
    // caption goes into the wider of the margins above and below the frame, where it hides
    // the least of the sheet.
    const double letterHeight = std::max(12.0, sheet.height() / 40.0);
    double above = 0, below = 0;
    // Without corners both margins stay 0, so the caption goes to the top.
    if (!overlay.corners.empty()) {
        const auto [top, bottom] = std::minmax_element(overlay.corners.begin(), overlay.corners.end(),
                                                       [](Point16 a, Point16 b) { return a.y < b.y; });
        above = top->y;
        below = sheet.height() - bottom->y;
    }
    // Keeps the caption one letter height away from every image edge.
    const QRectF area = QRectF(sheet.rect()).adjusted(letterHeight, letterHeight, -letterHeight, -letterHeight);
    PaintOverlayCaption(painter, overlay, area, letterHeight, below > above ? Qt::BottomEdge : Qt::TopEdge);
    return sheet;
}

std::string WriteAnnotatedSheet(const Raster& image, const SheetOverlay& overlay, const std::filesystem::path& file) {
    // Quality 85: the thin coloured lines stay sharp at a third of the size of quality 95.
    constexpr int kQuality = 85;
    const QImage sheet = AnnotatedSheet(image, overlay);
    if (sheet.isNull()) return "empty image";
    // An empty string means the save succeeded.
    const std::optional<JpegError> failure = SaveJpeg(ToRaster(sheet), file, kQuality, JpegWriter::System);
    return failure ? failure->Description() : std::string();
}

}  // namespace veltora
