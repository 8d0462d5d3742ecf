// The marking loops: a folder (or any list of images) as new entries, and the entries
// not yet marked normally.
#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "files/file_names.h"
#include "files/record_writer.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"
#include "workflow/page_files.h"

namespace veltora {

namespace {

struct PendingSheet {
    int entry = 0;
    std::filesystem::path file;
    int progress = 0;  // where the progress display stands once the sheet is read
};

// Reads the pending sheets in order, the next images decoding meanwhile. Between sheets
// the host handles pending events, and a stop request then ends the loop.
void RunMarkingLoop(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host,
                    const std::vector<PendingSheet>& sheets, int progressTotal, BatchOutcome& outcome) {
    state.stopRequested = false;
    host.Progress(0, progressTotal, "");
    std::vector<std::filesystem::path> files;
    files.reserve(sheets.size());
    for (const PendingSheet& sheet : sheets) files.push_back(sheet.file);
    ImagePrefetcher prefetcher(std::move(files), state.decodeJobs);

    for (const PendingSheet& sheet : sheets) {
        // The previous image leaves the buffer before the next one arrives, so a batch
        // holds at most decodeJobs + 1 images; its memory serves a later one.
        prefetcher.Recycle(std::exchange(state.sheetImage, Raster{}));
        DecodedImage decoded = prefetcher.Next();
        // An entry removed or replaced while events were handled is not marked in its place.
        if (ws.Rec(sheet.entry, kRecImage) != sheet.file.string()) continue;
        ++outcome.read;
        if (MarkEntry(ws, state, ctx, host, sheet.entry, std::move(decoded))) ++outcome.recognised;
        host.Progress(sheet.progress, progressTotal, std::to_string(sheet.progress) + "/" + std::to_string(progressTotal));
        host.ProcessEvents();
        if (state.stopRequested) {
            outcome.stopped = true;
            break;
        }
    }
    host.Progress(0, 0, SheetCountText(ws.MarkCount(), ctx));
}

// A batch lists JPG files, then BMP, PNG, TIFF and PDF files.
constexpr std::size_t kListingGroups = 5;
int ListingGroup(const std::filesystem::path& file) {
    static constexpr std::pair<std::string_view, int> kEndings[] = {
        {".jpg", 0}, {".bmp", 1}, {".png", 2}, {".tif", 3}, {".tiff", 3}, {".pdf", 4}};
    const std::string ending = file.extension().string();
    for (const auto& [known, group] : kEndings)
        if (EqualIgnoringCase(ending, known)) return group;
    return -1;
}

}  // namespace

std::vector<std::filesystem::path> ListBatchImages(const std::filesystem::path& folder) {
    std::array<std::vector<std::filesystem::path>, kListingGroups> groups;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        std::error_code typeError;
        if (!item.is_regular_file(typeError)) continue;
        if (const int group = ListingGroup(item.path()); group >= 0) groups[static_cast<std::size_t>(group)].push_back(item.path());
    }
    std::vector<std::filesystem::path> images;
    for (auto& group : groups) {
        std::sort(group.begin(), group.end());
        images.insert(images.end(), group.begin(), group.end());
    }
    return images;
}

BatchOutcome BatchMark(Workspace& ws, MarkingState& state, AppContext& ctx, Host& host) {
    const auto folder = host.ChooseFolder(MainText(ctx, kChooseImageFolderKey), ctx.LastImageFolder());
    if (!folder || folder->empty()) return {};
    ctx.SetLastImageFolder(*folder);
    return MarkImages(ws, state, ctx, host, ListBatchImages(*folder));
}

BatchOutcome MarkImages(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host,
                        const std::vector<std::filesystem::path>& given) {
    const int room = std::max(0, state.SheetCapacity() - ws.MarkCount());
    state.stopRequested = false;
    const std::vector<std::filesystem::path> images = ListDocumentPages(given, room, ctx, host, state);
    // A stop while documents were read lists what was read, unmarked, as a stop in the
    // loop leaves the rest.
    const bool stoppedReading = state.stopRequested;

    BatchOutcome outcome;
    outcome.listed = static_cast<int>(images.size());
    if (outcome.listed > room) host.ShowMessage(MainText(ctx, kSheetListFullKey));

    std::vector<PendingSheet> pending;
    for (const auto& image : images) {
        if (static_cast<int>(pending.size()) == room) break;
        const int entry = ws.AppendSheet(image.string());
        if (entry == 0) break;
        pending.push_back({entry, image, static_cast<int>(pending.size()) + 1});
    }
    outcome.added = static_cast<int>(pending.size());

    if (stoppedReading) {
        outcome.stopped = true;
        host.Progress(0, 0, SheetCountText(ws.MarkCount(), ctx));
    } else {
        RunMarkingLoop(ws, state, ctx, host, pending, outcome.added, outcome);
    }
    SortAndCheck(ws, ctx);
    host.ShowTip(MainText(ctx, kMarkingDoneKey));
    host.ShowSheetImage(state.sheetImage);
    return outcome;
}

BatchOutcome ContinueMarking(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host) {
    if (ws.MarkCount() == 0) {
        host.ShowMessage(MainText(ctx, kImportImagesFirstKey));
        return {};
    }
    const std::string normal = MainText(ctx, kStatusNormalKey);
    std::vector<PendingSheet> pending;
    for (int entry = 1; entry <= ws.MarkCount(); ++entry)
        if (Trimmed(ws.Rec(entry, kRecStatus)) != normal) pending.push_back({entry, ws.Rec(entry, kRecImage), entry});

    BatchOutcome outcome;
    outcome.listed = static_cast<int>(pending.size());
    RunMarkingLoop(ws, state, ctx, host, pending, ws.MarkCount(), outcome);
    SortAndCheck(ws, ctx);
    host.ShowSheetImage(state.sheetImage);
    host.ShowTip(MainText(ctx, kMarkingDoneKey));
    return outcome;
}

void StopMarking(MarkingState& state) { state.stopRequested = true; }

}  // namespace veltora
