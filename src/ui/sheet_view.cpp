#include "ui/sheet_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "reports/qt/overlay_painter.h"

namespace veltora {

namespace {

// `image` reduced by the whole factor `factor`, each pixel the mean of its block.
QImage Reduced(const Raster& image, int factor) {
    const int width = image.Width() / factor;
    const int height = image.Height() / factor;
    QImage reduced(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    const unsigned area = static_cast<unsigned>(factor * factor);
    for (int y = 0; y < reduced.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < reduced.width(); ++x) {
            unsigned red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const std::uint32_t* in = image.Row(std::min(y * factor + dy, image.Height() - 1)) + x * factor;
                for (int dx = 0; dx < factor && x * factor + dx < image.Width(); ++dx) {
                    red += in[dx] & 0xFFu;
                    green += (in[dx] >> 8) & 0xFFu;
                    blue += (in[dx] >> 16) & 0xFFu;
                }
            }
            out[x] = qRgb(static_cast<int>(red / area), static_cast<int>(green / area), static_cast<int>(blue / area));
        }
    }
    return reduced;
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void SheetView::ShowImage(const Raster& image) {
    overlay_.reset();
    fullWidth_ = image.Width();
    fullHeight_ = image.Height();
    if (image.Empty()) {
        source_ = QImage();
    } else {
        // The view never shows more pixels than its screen has, so the image is first
        // reduced to about that size by averaging whole blocks: cheap enough for every
        // sheet of a batch, and the smooth scaling then starts from a small picture.
        const QScreen* shown = screen();
        const int screenSide = shown ? static_cast<int>(std::max(shown->size().width(), shown->size().height()) *
                                                        shown->devicePixelRatio())
                                     : 1920;
        const int longSide = std::max(image.Width(), image.Height());
        source_ = Reduced(image, std::max(1, longSide / std::max(screenSide, 800)));
    }
    Fit();
    update();
}

void SheetView::ShowOverlay(SheetOverlay overlay) {
    overlay_ = std::move(overlay);
    update();
}

void SheetView::ClearOverlay() {
    overlay_.reset();
    update();
}

void SheetView::Fit() {
    fitted_ = QPixmap();
    displayScale_ = 0;
    if (source_.isNull() || width() <= 0 || height() <= 0) return;
    displayScale_ = std::max(static_cast<double>(fullHeight_) / height(), static_cast<double>(fullWidth_) / width());
    const qreal ratio = devicePixelRatioF();
    QImage scaled = source_.scaled(QSize(width(), height()) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    fitted_ = QPixmap::fromImage(std::move(scaled));
}

void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (fitted_.isNull()) return;
    // Centred, so an enlarged view or a wide pane shows the sheet in the middle of its room.
    const QSizeF shown = fitted_.deviceIndependentSize();
    const QPointF origin(std::floor((width() - shown.width()) / 2), std::floor((height() - shown.height()) / 2));
    painter.drawPixmap(origin, fitted_);
    // The paper's edge, so a white sheet stands out from the white view.
    painter.drawRect(QRectF(origin, shown).adjusted(0, 0, -1, -1));
    if (overlay_ && displayScale_ > 0) {
        painter.save();
        painter.translate(origin);
        painter.scale(1 / displayScale_, 1 / displayScale_);
        PaintSheetOverlay(painter, *overlay_);
        painter.restore();
        PaintOverlayCaption(painter, *overlay_, QRectF(rect()).adjusted(4, 4, -4, -4), fontMetrics().height());
    }
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit LeftReleased();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace veltora
