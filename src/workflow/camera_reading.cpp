/*
 * Reads camera frames into the marking list one at a time and can take the last one back.
 * ReadCameraFrame keeps the scanner order: capacity check, a reading as entry MarkCount + 1, a
 * save, then the append. A frame that is not kept is rolled back with DropUnlistedSheets.
 * UndoLastSheet removes the final entry and points currentSheet at the new last one.
 */
#include "workflow/camera_reading.h"

#include <filesystem>
#include <system_error>

#include "workflow/file_command_keys.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"
#include "workflow/read_sheet.h"

namespace veltora {

namespace {

constexpr int kFrameQuality = 75;

}  // namespace

CameraRead ReadCameraFrame(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host, const Raster& frame,
                           const AcquisitionRun& run, FrameSaver& saver) {
    // Checked before reading, so a full list leaves currentSheet and the tables unchanged.
    if (ws.MarkCount() >= state.SheetCapacity()) {
        host.ShowMessage(MainText(ctx, kSheetListFullKey));
        return {};
    }
    const int entry = ws.MarkCount() + 1;
    ws.currentSheet = static_cast<std::int16_t>(entry);
    const bool recognised = ReadSheet(ws, state.recogniser, frame, state.rescue);
    if (state.afterSheet) state.afterSheet({entry, true, "", recognised});
    std::optional<std::filesystem::path> file;
    if (recognised) {
        const std::filesystem::path jpeg =
            ctx.Path("Bmp/" + SavedImageStem(run.runNumber, run.acquireCount, entry) + ".jpg");
        std::error_code ignored;
        // The folder error is ignored; a failed folder shows up as the saver returning nothing.
        std::filesystem::create_directories(jpeg.parent_path(), ignored);
        // The path the saver returns is the one listed, since it may differ from `jpeg`.
        file = saver.Save(frame, jpeg, nullptr);
        if (!file) host.ShowMessage(MainText(ctx, kSaveFailedKey));
    }
    // This covers both a frame not recognised and a recognised frame that could not be saved.
    if (!file) {
        // Nothing of this reading is kept above the list.
        ws.currentSheet = static_cast<std::int16_t>(ws.MarkCount());
        ws.DropUnlistedSheets();
        return {};
    }
    ws.AppendSheet(file->string());
    ws.SetRec(entry, kRecExamineeNo, ws.lastExamineeNo);
    ws.SetRec(entry, kRecScore, ws.lastScoreText);
    ws.SetRec(entry, kRecStatus, MainText(ctx, kStatusNormalKey));
    host.Progress(0, 0, SheetCountText(ws.MarkCount(), ctx));
    // The caller gets the new entry and the score text the reading left.
    return {entry, ws.lastScoreText};
}

bool UndoLastSheet(Workspace& ws, const AppContext& ctx, Host& host) {
    if (ws.MarkCount() == 0) return false;
    ws.RemoveSheet(ws.MarkCount());
    ws.currentSheet = static_cast<std::int16_t>(ws.MarkCount());
    // The progress label is updated to the reduced sheet count.
    host.Progress(0, 0, SheetCountText(ws.MarkCount(), ctx));
    return true;
}

}  // namespace veltora
