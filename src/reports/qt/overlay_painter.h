#pragma once
// Drawing a marked-up sheet: one drawing serves the sheet view, the files handed back to
// pupils and the command line.
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "recognition/raster.h"
#include "scoring/overlay_model.h"

namespace veltora {

// The colours of the cell tones, so a legend or a test can name them.
QColor ToneColour(CellTone tone);

// Draws `overlay` with `painter`, whose transform maps image pixels of the sheet to the
// device; lines keep at least one device pixel whatever the scale. The caption is not
// drawn here (see PaintOverlayCaption).
void PaintSheetOverlay(QPainter& painter, const SheetOverlay& overlay);

// The caption lines in a white box at the top-left (or bottom-left) corner of `area`, in
// device pixels, with letters `letterHeight` pixels high.
void PaintOverlayCaption(QPainter& painter, const SheetOverlay& overlay, const QRectF& area, double letterHeight,
                         Qt::Edge edge = Qt::TopEdge);

// The sheet image at its natural size with its overlay and caption. Needs a
// QGuiApplication (fonts).
QImage AnnotatedSheet(const Raster& image, const SheetOverlay& overlay);

// AnnotatedSheet written as a JPEG file; "" or the reason it could not be written. May
// run on any thread.
std::string WriteAnnotatedSheet(const Raster& image, const SheetOverlay& overlay, const std::filesystem::path& file);

}  // namespace veltora
