#pragma once
// Reading sheets held under a camera: a frame is read as the next sheet and, when it is
// recognised, kept as a JPEG in the program's image folder and listed; the last sheet read
// can be taken back.
#include <string>

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "sources/frame_file.h"
#include "workflow/auto_marking.h"
#include "workflow/host.h"
#include "workflow/marking_state.h"

namespace veltora {

struct CameraRead {
    int entry = 0;          // the sheet listed; 0 when the frame was not recognised or not kept
    std::string scoreText;  // its total
};

// Reads `frame` for entry MarkCount + 1. Recognised: saved through `saver` as
// "<Bmp folder>/<SavedImageStem>.jpg" (or the bitmap the saver falls back to), appended
// with its examinee number, score and the normal status, and the progress label shows the
// new count. Not recognised, list full or not saved: nothing is recorded (a full list and
// a failed save are said; a frame not recognised is the caller's to report).
CameraRead ReadCameraFrame(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host, const Raster& frame,
                           const AcquisitionRun& run, FrameSaver& saver);

// Takes the last listed sheet off the list (its saved frame stays). False when the list
// is empty.
bool UndoLastSheet(Workspace& ws, const AppContext& ctx, Host& host);

}  // namespace veltora
