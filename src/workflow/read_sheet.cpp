#include "workflow/read_sheet.h"

#include "recognition/opencv/rescue_frame_finder.h"
#include "recognition/self_check.h"
#include "scoring/mark_decision.h"
#include "scoring/score_sheet.h"
#include "scoring/sheet_doubt.h"

namespace veltora {
namespace {

// The rescue reading, once the method has failed or read implausibly. When it cannot read
// the sheet either, the recogniser is left as the method left it.
bool Rescue(Recogniser& recogniser, const Raster& image, const TemplateModel& model, RescuePass& rescue) {
    ++rescue.runs;
    const Recogniser method = recogniser;
    const std::optional<FrameQuad> frame = FindFrameInnerEdge(image);
    if (!frame || !recogniser.ReadPlacedGrid(image, model, *frame)) {
        recogniser = method;
        return false;
    }
    ++rescue.rescued;
    return true;
}

}  // namespace

bool RecogniseAsMarking(Recogniser& recogniser, const Raster& image, const TemplateModel& model, RescuePass& rescue) {
    const bool method = recogniser.RecogniseSheet(image, model);
    // A template or an image beyond the data model is refused whichever way it is read.
    const bool refused = recogniser.Stage() == RecognitionStage::kTemplate || recogniser.Stage() == RecognitionStage::kImage;
    const bool plausible = method && CheckPlacedGrid(recogniser, model, image).passed;
    // The method's own reading stands when the rescue is off or cannot read the sheet.
    const bool rescued = !plausible && !refused && rescue.enabled && Rescue(recogniser, image, model, rescue);
    if (method && !plausible && !rescued) recogniser.MarkGridUnconfirmed();
    return method || rescued;
}

bool ReadSheet(Workspace& ws, Recogniser& recogniser, const Raster& image, RescuePass& rescue) {
    if (!RecogniseAsMarking(recogniser, image, ws.templ, rescue)) return false;
    ws.lastExamineeNo = recogniser.LastExamineeNo();
    ws.SetRescued(ws.currentSheet, recogniser.Rescued());
    MarkDecision(ws, ws.currentSheet, recogniser.Darkness(), recogniser.Levels());
    ws.SetMargins(ws.currentSheet, MeasureMargins(ws.templ, ScoredQuestionCount(ws), recogniser));
    return true;
}

bool ReadSheet(Workspace& ws, Recogniser& recogniser, const Raster& image) {
    RescuePass rescue;
    return ReadSheet(ws, recogniser, image, rescue);
}

}  // namespace veltora
