/*
 * Drives scanner marking. AutoMark pulls pages from a PageSource and reads each as entry MarkCount
 * + 1. It then saves the page as a bitmap under the image folder and appends it with the reading's
 * number and score. SavePage creates the folder before writing. AbandonPage reports a page that is
 * given up and rolls back its unlisted reading.
 */
#include "workflow/auto_marking.h"

#include <filesystem>
#include <system_error>

#include "recognition/image_file.h"
#include "sources/frame_file.h"
#include "workflow/file_command_keys.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"
#include "workflow/read_sheet.h"

namespace veltora {

namespace {

// Keeps the page in the image folder; false (nothing listed) when it cannot be written.
bool SavePage(const Raster& page, const std::filesystem::path& file) {
    // Any folder error is ignored here; a folder that cannot be made shows up as SaveBmp failing.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return SaveBmp(page, file);
}

// A page that will not be listed: whatever its reading stored above the list goes again.
void AbandonPage(Workspace& ws, Host& host, const std::string& message) {
    host.ShowMessage(message);
    // currentSheet goes back to the last listed entry before the unlisted sheets are dropped.
    ws.currentSheet = static_cast<std::int16_t>(ws.MarkCount());
    ws.DropUnlistedSheets();
}

}  // namespace

AutoMarkOutcome AutoMark(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host, PageSource& pages,
                         AcquisitionRun& run, const std::function<void(int entry)>& pageListed) {
    // This is advanced once per command, before any page, so all pages of one command share the
    // same count in their names.
    ++run.acquireCount;
    AutoMarkOutcome outcome;
    for (;;) {
        // Checked before a page leaves the feeder, so no page is taken that cannot be kept.
        if (ws.MarkCount() >= state.SheetCapacity()) {
            host.ShowMessage(MainText(ctx, kSheetListFullKey));
            return outcome;
        }
        ScanResult scanned = pages.AcquirePage();
        // Any result other than Page ends the loop and falls through to the no-page check.
        if (scanned.outcome != ScanResult::Outcome::Page) break;
        ++outcome.acquired;
        state.sheetImage = std::move(scanned.page);
        host.ShowSheetImage(state.sheetImage);

        const int entry = ws.MarkCount() + 1;
        ws.currentSheet = static_cast<std::int16_t>(entry);
        const bool recognised = ReadSheet(ws, state.recogniser, state.sheetImage, state.rescue);
        // afterSheet hears of every page read, recognised or not, before the page is kept or
        // abandoned.
        if (state.afterSheet) state.afterSheet({entry, true, "", recognised});
        if (!recognised) {
            AbandonPage(ws, host, MainText(ctx, kCheckSheetOrDeviceKey));
            return outcome;
        }
        const std::filesystem::path file =
            ctx.Path("Bmp/" + SavedImageStem(run.runNumber, run.acquireCount, entry) + ".BMP");
        if (!SavePage(state.sheetImage, file)) {
            AbandonPage(ws, host, MainText(ctx, kSaveFailedKey));
            return outcome;
        }

        // The page is appended only after its save succeeded, so a listed path always names a
        // written file.
        ws.AppendSheet(file.string());
        ws.SetRec(entry, kRecExamineeNo, ws.lastExamineeNo);
        ws.SetRec(entry, kRecScore, ws.lastScoreText);
        ws.SetRec(entry, kRecStatus, MainText(ctx, kStatusNormalKey));
        ++outcome.listed;
        host.Progress(0, 0, SheetCountText(ws.MarkCount(), ctx));
        if (pageListed) pageListed(entry);
    }
    // Shown only when the source gave no page at all.
    if (outcome.acquired == 0) host.ShowMessage("  " + MainText(ctx, kImageDeviceNeededKey));
    return outcome;
}

}  // namespace veltora
