/*
 * Builds and runs the mark-up of the marking list. PlanListMarkUp copies the overlay basis and the
 * marking recogniser, and plans each listed entry's image, a unique output file and a caption.
 * RunMarkUp then decodes each image, reads it again through ReadOverlay with the job's own
 * recogniser, and passes image and overlay to the caller's writer. The shared `taken` set keeps
 * output names unique within one job.
 */
#include "workflow/annotate_sheets.h"

#include <algorithm>

#include "app/ascii_case.h"
#include "app/trim_spaces.h"
#include "workflow/image_prefetcher.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"
#include "workflow/read_sheet.h"

namespace veltora {

namespace fs = std::filesystem;

OverlayBasis MakeOverlayBasis(const Workspace& ws, const RescuePass& rescue) {
    return {ws.templ, ScoredKeys(ws), rescue.enabled};
}

SheetOverlay ReadOverlay(const OverlayBasis& basis, Recogniser& recogniser, const Raster& image) {
    // A fresh RescuePass holds only the copied flag, so this reading shares no pass state with the
    // marking.
    RescuePass rescue{.enabled = basis.rescue};
    RecogniseAsMarking(recogniser, image, basis.model, rescue);
    return BuildSheetOverlay(recogniser, basis.model, basis.keys);
}

std::vector<std::string> OverlayCaption(const Workspace& ws, const AppContext& ctx, int entry) {
    std::vector<std::string> caption{fs::path(TrimSpaces(ws.Rec(entry, kRecImage))).filename().string()};
    const std::string& score = ws.Rec(entry, kRecScore);
    // An empty score marks an entry that was not scored, so the caption shows its status instead
    // of its number and score.
    if (score.empty()) {
        caption.push_back(ws.Rec(entry, kRecStatus));
        return caption;
    }
    caption.push_back(MainText(ctx, "KAOHAO") + ": " + ws.Rec(entry, kRecExamineeNo));
    caption.push_back(MainText(ctx, "CHENGJI") + ": " + TrimSpaces(score));
    return caption;
}

fs::path MarkedUpFileName(const fs::path& folder, const fs::path& image, std::set<std::string>& taken) {
    // An image path with no stem gets "sheet" as its name.
    const std::string stem = image.stem().string().empty() ? "sheet" : image.stem().string();
    // Lower-casing ASCII makes "Scan.jpg" and "scan.jpg" the same key.
    const auto key = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), LowerAscii);
        return name;
    };
    std::string name = stem + ".jpg";
    // If taken holds "scan.jpg" and "scan-2.jpg", this tries scan.jpg, then scan-2.jpg, and stops
    // at scan-3.jpg.
    for (int n = 2; taken.count(key(name)) > 0; ++n) name = stem + "-" + std::to_string(n) + ".jpg";
    taken.insert(key(name));
    return folder / name;
}

MarkUpJob PlanListMarkUp(const Workspace& ws, const AppContext& ctx, const MarkingState& marking, const fs::path& folder) {
    MarkUpJob job{MakeOverlayBasis(ws, marking.rescue), marking.recogniser, {}};
    std::set<std::string> taken;
    for (int row = 1; row <= ws.MarkCount(); ++row) {
        const int entry = EntryOfRow(ws, row);
        // A row that maps to no entry gets no sheet and no file name.
        if (entry == 0) continue;
        const fs::path image = TrimSpaces(ws.Rec(entry, kRecImage));
        job.sheets.push_back({image, MarkedUpFileName(folder, image, taken), OverlayCaption(ws, ctx, entry)});
    }
    return job;
}

MarkUpOutcome RunMarkUp(MarkUpJob& job, const MarkedUpWriter& write, const std::atomic<bool>& stop,
                        const std::function<void(int done)>& progress) {
    MarkUpOutcome outcome;
    int done = 0;
    for (const MarkUpSheet& sheet : job.sheets) {
        // Stop is checked only before a sheet, so a sheet already begun is finished and counted.
        if (stop) {
            outcome.stopped = true;
            break;
        }
        DecodedImage decoded = DecodeImageFile(sheet.image);
        // A decoding with neither an image nor an error still gets a reason, so every unreadable
        // sheet lands in failures with text.
        std::string failure = decoded.error.empty() && !decoded.image ? "cannot be read" : decoded.error;
        if (decoded.image) {
            SheetOverlay overlay = ReadOverlay(job.basis, job.recogniser, *decoded.image);
            overlay.caption = sheet.caption;
            // The writer's result replaces any earlier reason; an empty result counts as written.
            failure = write(*decoded.image, overlay, sheet.file);
        }
        if (failure.empty()) ++outcome.written;
        else outcome.failures.push_back(sheet.image.string() + ": " + failure);
        if (progress) progress(++done);
    }
    return outcome;
}

}  // namespace veltora
