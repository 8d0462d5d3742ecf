// Marking one image: a chosen file as a new entry, or the selected entry again.
#include "workflow/examinee_check.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"
#include "workflow/page_files.h"

namespace veltora {

// Cancelling the file choice returns false and shows nothing.
bool MarkFile(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host) {
    const auto file = host.ChooseFile(MainText(ctx, kOpenImageFileKey), std::string(kImageFileFilter));
    if (!file) return false;
    // A plain image reports its own outcome. A document goes through MarkImages as a one-file
    // batch.
    if (!IsDocumentFile(*file)) return MarkImageFile(ws, state, ctx, host, *file);
    const BatchOutcome outcome = MarkImages(ws, state, ctx, host, {*file});
    // A document of one page is one sheet, and says so when it is not recognised.
    if (outcome.added == 1 && outcome.recognised == 0 && !outcome.stopped)
        host.ShowMessage(MainText(ctx, kCheckSheetKey));
    // True when at least one page was recognised.
    return outcome.recognised > 0;
}

bool MarkImageFile(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host,
                   const std::filesystem::path& file) {
    // The other overload takes an image already decoded, as the scanner folder reader passes one.
    return MarkImageFile(ws, state, ctx, host, file, DecodeImageFile(file));
}

bool MarkImageFile(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host,
                   const std::filesystem::path& file, DecodedImage decoded) {
    // The capacity check comes before appending, so a full list gets no new entry.
    if (ws.MarkCount() >= state.SheetCapacity()) {
        host.ShowMessage(MainText(ctx, kSheetListFullKey));
        return false;
    }
    const int entry = ws.AppendSheet(file.string());
    host.Progress(0, 0, SheetCountText(ws.MarkCount(), ctx));
    const bool recognised = MarkEntry(ws, state, ctx, host, entry, std::move(decoded));
    if (recognised)
        host.ShowTip(MainText(ctx, kMarkingDoneKey));
    else
        host.ShowMessage(MainText(ctx, kCheckSheetKey));
    // The new entry, last by count, becomes current before SortAndCheck reorders the list.
    ws.currentSheet = static_cast<std::int16_t>(ws.MarkCount());
    SortAndCheck(ws, ctx);
    return recognised;
}

bool RemarkSelected(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host, int row) {
    const int entry = EntryOfRow(ws, row);
    if (entry == 0) return false;
    const std::filesystem::path file = ws.Rec(entry, kRecImage);
    std::error_code error;
    // The stored path is checked first so that a moved or deleted image gives a message rather
    // than a decode. The error_code overload does not throw.
    if (!std::filesystem::is_regular_file(file, error)) {
        host.ShowMessage(MainText(ctx, kSheetFileMissingKey));
        return false;
    }
    const bool recognised = MarkEntry(ws, state, ctx, host, entry, DecodeImageFile(file));
    CheckExamineeNumbers(ws, ctx);
    // Unlike MarkImageFile, the done tip is shown whether or not the sheet was recognised.
    host.ShowTip(MainText(ctx, kMarkingDoneKey));
    return recognised;
}

}  // namespace veltora
