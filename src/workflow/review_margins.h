#pragma once
// The reading margins of a sheet are measured when it is marked and kept with it in memory
// only: the score-set files have no place for them. A set opened again would be reviewed
// by its answers and numbers alone, so the review measures them again from the sheets'
// images, off the window thread: a job is planned from the tables, run on a worker on its
// own copies, and its findings stored back by the window thread.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "recognition/reading_margins.h"
#include "recognition/recogniser.h"
#include "scoring/workspace.h"
#include "workflow/marking_state.h"

namespace veltora {

struct MarginSheet {
    int entry = 0;
    std::filesystem::path image;
    std::vector<std::string> answers;  // as the recogniser read them (a settled answer undone), element q - 1
    std::string number;                // the examinee number stored
};

struct MarginJob {
    TemplateModel model;
    Recogniser recogniser;  // a copy of the marking recogniser: tied corners keep its orientation
    bool rescue = true;
    std::vector<MarginSheet> sheets;
};

// The recognised sheets (those with a score) whose margins were never measured.
MarginJob PlanMarginMeasure(const Workspace& ws, const MarkingState& marking);

struct MeasuredSheet {
    int entry = 0;
    ReadingMargins margins;
    bool rescued = false;  // read by the rescue reading (a score set does not keep that either)
};

// Reads each sheet's image again as marking reads it and measures its margins. A question
// the image now reads otherwise than it was read gets a margin of 0, so the review shows
// it; the digits' margins count only when the number reads as stored (a number the teacher
// typed is the teacher's). A sheet whose image is missing, unreadable or no longer
// recognised is left out and keeps its rule-based doubts. Stops before the next sheet once
// `stop` is set; `progress` gets the number of sheets done. Runs on any thread and touches
// nothing but the job.
std::vector<MeasuredSheet> MeasureMarginsAgain(MarginJob& job, const std::atomic<bool>& stop,
                                               const std::function<void(int done)>& progress);

// Keeps the margins measured, and whether the rescue read them, with their sheets.
void StoreMargins(Workspace& ws, const std::vector<MeasuredSheet>& measured);

}  // namespace veltora
