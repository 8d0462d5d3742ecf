#pragma once
// The sheet view `Picture2`: the sheet image buffer drawn scaled to fit, anchored at the
// top-left corner with its aspect kept. The image is reduced once when it arrives and the
// fitted picture is cached, so painting never scales the full image again. What the
// recogniser saw may be drawn over it.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "recognition/raster.h"
#include "scoring/overlay_model.h"

namespace veltora {

class SheetView : public QWidget {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent);

    // Draws `image` (an empty raster clears the view) without an overlay.
    void ShowImage(const Raster& image);
    bool HasImage() const { return !source_.isNull(); }
    // Draws `overlay` over the image shown, until the next image or ClearOverlay.
    void ShowOverlay(SheetOverlay overlay);
    void ClearOverlay();
    const std::optional<SheetOverlay>& Overlay() const { return overlay_; }
    // Image pixels per view pixel of the last drawing (the larger of the two ratios).
    double DisplayScale() const { return displayScale_; }

signals:
    void LeftReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Fit();

    QImage source_;   // the image, reduced by a whole factor to about the screen's size
    int fullWidth_ = 0;
    int fullHeight_ = 0;
    double displayScale_ = 0;
    QPixmap fitted_;  // source_ scaled to the view
    std::optional<SheetOverlay> overlay_;
};

}  // namespace veltora
