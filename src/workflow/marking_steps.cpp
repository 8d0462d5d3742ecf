/*
 * Shared steps of the marking commands: turning a 1-based list row into the entry it shows,
 * marking one entry from an image the caller decoded and writing the outcome into its record, and
 * the status sort followed by the examinee-number check that ends a batch.
 */
#include "workflow/marking_steps.h"

#include "workflow/examinee_check.h"
#include "workflow/marking_keys.h"
#include "workflow/read_sheet.h"
#include "scoring/list_sorts.h"

namespace veltora {

namespace {

// Blanks what an earlier reading left on the entry: every record field from the examinee number to
// the last file field, each question's answer and score (written only where not already blank),
// and the margins.
void ForgetReading(Workspace& ws, int entry) {
    for (int field = kRecExamineeNo; field <= kRecLastFileField; ++field) ws.SetRec(entry, field, "");
    for (int q = 1; q <= kMaxQuestions; ++q) {
        if (!ws.Answer(q, entry).empty()) ws.SetAnswer(q, entry, "");
        if (ws.QuestionScore(q, entry) != 0.0f) ws.SetQuestionScore(q, entry, 0.0f);
    }
    ws.SetMargins(entry, {});
}

}  // namespace

std::string MainText(const AppContext& ctx, std::string_view key) { return ctx.LangText("main", key); }

// markOrder is indexed by the row itself, so row 3 gives markOrder[3]; a row below 1, past
// MarkCount or past the end of markOrder gives 0, which names no entry.
int EntryOfRow(const Workspace& ws, int row) {
    if (row < 1 || row > ws.MarkCount() || row >= static_cast<int>(ws.markOrder.size())) return 0;
    return ws.markOrder[static_cast<std::size_t>(row)];
}

bool MarkEntry(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host, int entry,
               DecodedImage decoded) {
    const bool loaded = decoded.image.has_value();
    state.sheetImage = loaded ? std::move(*decoded.image) : Raster{};
    host.ShowSheetImage(state.sheetImage);

    ws.currentSheet = static_cast<std::int16_t>(entry);
    // ReadSheet is never called for an image that did not load, so such a sheet is marked
    // unreadable like one the recogniser rejects.
    const bool recognised = loaded && ReadSheet(ws, state.recogniser, state.sheetImage, state.rescue);
    if (recognised) {
        ws.SetRec(entry, kRecExamineeNo, ws.lastExamineeNo);
        ws.SetRec(entry, kRecScore, ws.lastScoreText);
        ws.SetRec(entry, kRecStatus, MainText(ctx, kStatusNormalKey));
        // A fresh reading replaces whatever the teacher settled on the earlier one.
        ws.SetRec(entry, kRecCorrections, "");
    } else {
        ws.SetRec(entry, kRecStatus, MainText(ctx, kStatusUnreadableKey));
        ForgetReading(ws, entry);
    }
    if (state.afterSheet) state.afterSheet({entry, loaded, std::move(decoded.error), recognised});
    return recognised;
}

void SortAndCheck(Workspace& ws, const AppContext& ctx) {
    bool ascending = false;  // negated by the sort: ascending
    SortMarkingList(ws, kRecStatus, ascending);
    CheckExamineeNumbers(ws, ctx);
}

}  // namespace veltora
