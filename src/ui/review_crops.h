#pragma once
// Pictures of single grid cells cut from a sheet image where the recogniser measured them,
// so a teacher sees exactly what a reading rests on.
#include <QImage>

#include "recognition/raster.h"
#include "recognition/recognition_types.h"

namespace veltora {

// The cell of `width` x `height` pixels around `centre`, with the window its darkness was
// measured in outlined (a fifth of `width` around the centre). Pixels outside the image
// are the table's dark grey.
QImage CellCrop(const Raster& image, Point16 centre, double width, double height);

}  // namespace veltora
