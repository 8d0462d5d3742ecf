#pragma once
// Scanner marking: pages are acquired one after another until none comes, and each one is
// shown, read as the next entry of the marking list, kept as a bitmap in the program's
// image folder and listed. The caller supplies where the pages come from, so the same
// command runs over SANE on a worker thread (the window), SANE directly, or a test's script.
#include <functional>

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "sources/sane_scanner.h"
#include "workflow/host.h"
#include "workflow/marking_state.h"

namespace veltora {

// Where AutoMark gets its pages. AcquirePage blocks until one page came (Page) or none will
// (NoPage: feeder empty, cancelled, device error; Unavailable: no scanner at all).
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual ScanResult AcquirePage() = 0;
};

// The numbers in the names of images kept for acquired pages: the run number behind RunTag
// (fixed for the run, see AdvanceRunNumber) and the count of acquisition commands started
// in this run, which AutoMark (and the camera window) advance. One per run, owned by the
// window next to the MarkingState.
struct AcquisitionRun {
    int runNumber = 0;
    int acquireCount = 0;
};

struct AutoMarkOutcome {
    int acquired = 0;  // pages the source delivered
    int listed = 0;    // pages recognised, saved and listed
};

// Advances run.acquireCount, then until the source has no more pages:
// - shows the page (host.ShowSheetImage) and reads it for entry MarkCount + 1;
// - a page that is not recognised gets the check-the-sheet-or-device message and ends the
//   command; a page that cannot be saved gets the save-failed message and ends it. Either
//   page is neither saved nor listed, and nothing of its reading is kept;
// - otherwise the page is saved as "<Bmp folder>/<SavedImageStem>.BMP", appended to the
//   list with its examinee number, score and the normal status, the progress label shows
//   the new sheet count, and `pageListed(entry)` lets the window add the row and keep it
//   in view.
// A full list ends the command with the list-full message before another page is taken
// from the feeder. When the source gave no page at all, the device-needed message is shown
// once; when pages came, running out of them ends the command silently. The list is
// neither sorted nor checked for duplicate numbers: the next refill does that.
AutoMarkOutcome AutoMark(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host, PageSource& pages,
                         AcquisitionRun& run, const std::function<void(int entry)>& pageListed);

}  // namespace veltora
