/*
 * Re-measures the reading margins of scored sheets that have none. PlanMarginMeasure copies the
 * template, the marking recogniser, the rescue switch and, per sheet, the image path, first-read
 * answers and stored number into a job. MeasureMarginsAgain reads those images with the job's own
 * recogniser and returns the margins. StoreMargins writes them back. Only the middle step decodes
 * images, and it touches the job alone, so it can run on a worker while the window thread keeps
 * the workspace.
 */
#include "workflow/review_margins.h"

#include <algorithm>

#include "app/trim_spaces.h"
#include "scoring/mark_decision.h"
#include "scoring/score_sheet.h"
#include "scoring/sheet_doubt.h"
#include "workflow/image_prefetcher.h"
#include "workflow/read_sheet.h"
#include "workflow/review_corrections.h"

namespace veltora {

namespace {

// The answers of sheet `s` as the recogniser gave them: a settled answer goes back to the
// answer first read.
std::vector<std::string> AnswersAsRead(const Workspace& ws, int s, int questions) {
    // Element q - 1 holds question q; verdicts on questions beyond the scored count are ignored.
    std::vector<std::string> answers;
    for (int q = 1; q <= questions; ++q) answers.push_back(ws.Answer(q, s));
    // Restoring the first reading means a correction alone does not later give a question a margin
    // of 0.
    for (const AnswerVerdict& verdict : ReadVerdicts(ws.Rec(s, kRecCorrections)))
        if (verdict.question >= 1 && verdict.question <= questions)
            answers[static_cast<std::size_t>(verdict.question - 1)] = verdict.read;
    return answers;
}

}  // namespace

MarginJob PlanMarginMeasure(const Workspace& ws, const MarkingState& marking) {
    MarginJob job{ws.templ, marking.recogniser, marking.rescue.enabled, {}};
    const int questions = ScoredQuestionCount(ws);
    for (int s = 1; s <= ws.MarkCount(); ++s) {
        // Sheets without a score were never recognised, and sheets with margins need none, so
        // planning again skips work already done.
        if (ws.Rec(s, kRecScore).empty() || !ws.Margins(s).Empty()) continue;
        job.sheets.push_back({s, TrimSpaces(ws.Rec(s, kRecImage)), AnswersAsRead(ws, s, questions),
                              TrimSpaces(ws.Rec(s, kRecExamineeNo))});
    }
    return job;
}

std::vector<MeasuredSheet> MeasureMarginsAgain(MarginJob& job, const std::atomic<bool>& stop,
                                               const std::function<void(int done)>& progress) {
    std::vector<MeasuredSheet> measured;
    int done = 0;
    for (const MarginSheet& sheet : job.sheets) {
        // The flag is checked only between sheets; the sheet in hand is finished first.
        if (stop) break;
        const DecodedImage decoded = DecodeImageFile(sheet.image);
        RescuePass rescue{.enabled = job.rescue};
        // The job's recogniser carries its state from sheet to sheet as marking's does; each sheet
        // gets a fresh RescuePass.
        if (decoded.image && RecogniseAsMarking(job.recogniser, *decoded.image, job.model, rescue)) {
            const Recogniser& r = job.recogniser;
            const int questions = static_cast<int>(sheet.answers.size());
            ReadingMargins margins = MeasureMargins(job.model, questions, r);
            // A question whose decision now differs from the answer first read gets margin 0, so
            // the review lists it.
            for (int q = 1; q <= questions; ++q)
                if (DecideAnswer(job.model, q, r.Darkness(), r.Levels()) != sheet.answers[static_cast<std::size_t>(q - 1)])
                    margins.questions[static_cast<std::size_t>(q - 1)] = 0;
            if (TrimSpaces(r.LastExamineeNo()) != sheet.number) margins.digits.clear();
            measured.push_back({sheet.entry, std::move(margins), r.Rescued()});
        }
        // Every sheet counts, including those left out, so the last call reports all sheets unless
        // stopped.
        if (progress) progress(++done);
    }
    return measured;
}

// Each measured entry overwrites that sheet's margins and rescued flag.
void StoreMargins(Workspace& ws, const std::vector<MeasuredSheet>& measured) {
    for (const MeasuredSheet& sheet : measured) {
        ws.SetMargins(sheet.entry, sheet.margins);
        ws.SetRescued(sheet.entry, sheet.rescued);
    }
}

}  // namespace veltora
