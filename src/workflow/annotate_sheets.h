#pragma once
// Marked-up sheets: each sheet image with what the recogniser saw drawn over it, and the
// sheets of the marking list written as files to hand back to pupils. The reading is done
// again on a recogniser of its own, so the marking state and tables stay untouched, and
// what it needs of the tables is copied first, so a list can be marked up off the window
// thread. Drawing is the caller's (see reports/qt/overlay_painter.h).
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "recognition/raster.h"
#include "recognition/recogniser.h"
#include "scoring/overlay_model.h"
#include "scoring/workspace.h"
#include "workflow/marking_state.h"

namespace veltora {

// What an overlay needs of the tables, copied.
struct OverlayBasis {
    TemplateModel model;
    std::vector<std::string> keys;  // of the scored questions
    bool rescue = true;             // whether marking may read a sheet by the rescue reading
};
OverlayBasis MakeOverlayBasis(const Workspace& ws, const RescuePass& rescue);

// Reads `image` with `recogniser` as marking reads it and returns its overlay (without a
// caption).
SheetOverlay ReadOverlay(const OverlayBasis& basis, Recogniser& recogniser, const Raster& image);

// The caption of list entry `entry`: its image file's name, then its examinee number and
// score, or its status when it was not recognised.
std::vector<std::string> OverlayCaption(const Workspace& ws, const AppContext& ctx, int entry);

// A free name "<image name>.jpg" in `folder` for a marked-up copy of `image`; a name already
// in `taken` (compared without letter case) gets "-2", "-3", ... The name is added to `taken`.
std::filesystem::path MarkedUpFileName(const std::filesystem::path& folder, const std::filesystem::path& image,
                                       std::set<std::string>& taken);

// Draws the overlay over the image and writes the file; "" or the reason it failed.
using MarkedUpWriter =
    std::function<std::string(const Raster& image, const SheetOverlay& overlay, const std::filesystem::path& file)>;

struct MarkUpSheet {
    std::filesystem::path image;
    std::filesystem::path file;        // the marked-up copy
    std::vector<std::string> caption;
};

// Everything a list's mark-up needs, owned, so it can run on a worker thread.
struct MarkUpJob {
    OverlayBasis basis;
    // Starts as a copy of the marking recogniser, so a sheet whose corners tie keeps the
    // orientation the marking carried over.
    Recogniser recogniser;
    std::vector<MarkUpSheet> sheets;
};

// The listed sheets in list order, each to a file of its own in `folder`.
MarkUpJob PlanListMarkUp(const Workspace& ws, const AppContext& ctx, const MarkingState& marking,
                         const std::filesystem::path& folder);

struct MarkUpOutcome {
    int written = 0;
    std::vector<std::string> failures;  // "<image>: <reason>"
    bool stopped = false;
};

// Writes the marked-up copy of every sheet of the job in order, calling `progress` with the
// number done after each; stops before the next sheet once `stop` is set. Runs on any thread;
// touches nothing but the job.
MarkUpOutcome RunMarkUp(MarkUpJob& job, const MarkedUpWriter& write, const std::atomic<bool>& stop,
                        const std::function<void(int done)>& progress);

}  // namespace veltora
