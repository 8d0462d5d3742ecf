#pragma once
// Reading one sheet image into the marking tables: recognition up to the examinee number,
// then the mark decision for the current sheet.
#include "recognition/raster.h"
#include "recognition/recogniser.h"
#include "scoring/workspace.h"

namespace veltora {

// Whether the rescue reading may run, and what it has done so far. The rescue runs only on
// a sheet the method cannot read or whose reading fails the self-check.
struct RescuePass {
    bool enabled = true;
    int runs = 0;     // sheets it was tried on
    int rescued = 0;  // sheets it read
};

// Recognises `image` with `model` as marking does: the method, then the rescue reading
// when `rescue` allows it and the method failed or read implausibly. True when the sheet
// was read; Rescued() tells by which. Touches no table, so a sheet can be read again for
// showing it.
bool RecogniseAsMarking(Recogniser& recogniser, const Raster& image, const TemplateModel& model, RescuePass& rescue);

// Recognises `image` with the workspace's template. On success sets lastExamineeNo,
// stores the answers, score, reading margins and rescued flag of ws.currentSheet and sets
// lastScoreText; true. On failure nothing of the workspace changes; false. The recogniser keeps its values
// (orientation included) for the next sheet and for diagnostics; Rescued() tells whether
// the rescue reading read the sheet.
bool ReadSheet(Workspace& ws, Recogniser& recogniser, const Raster& image, RescuePass& rescue);
// With the rescue enabled.
bool ReadSheet(Workspace& ws, Recogniser& recogniser, const Raster& image);

}  // namespace veltora
