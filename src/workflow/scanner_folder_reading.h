#pragma once
// Reading the sheets a high-speed scanner's own program drops into the watched folder, one
// step at a time: the window looks at the folder on its timer and reads the waiting files
// between its events, so that waiting for a file still being written never blocks it.
#include <deque>
#include <filesystem>
#include <string>

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "sources/scanner_folder.h"
#include "workflow/host.h"
#include "workflow/marking_state.h"

namespace veltora {

class ScannerFolderReading {
public:
    explicit ScannerFolderReading(std::filesystem::path folder) : watch_(std::move(folder)) {}

    // Monitoring starts: the files in the folder now are never read.
    void Start() { watch_.Start(); }

    // One look at the folder: its new files wait to be read, in listing order.
    void Look();
    bool FilesWaiting() const { return !waiting_.empty(); }

    enum class Step {
        Idle,           // no file waits
        Marked,         // the first waiting file was marked as the next sheet
        TryAgainLater,  // it could not be loaded yet: try again after kScannerRetryPauseMs
    };
    // The first waiting file is loaded. While it cannot be (the scanner's program is
    // still writing it) the answer is TryAgainLater, kScannerLoadRetries times at most;
    // then it is marked with an empty picture, which is recorded as not recognisable.
    // A marked sheet is listed as a single file is: recognised with the finished tip,
    // not recognised with the check-the-sheet message, the list sorted by status.
    Step ReadNext(Workspace& ws, MarkingState& state, const AppContext& ctx, Host& host);

    const std::filesystem::path& Folder() const { return watch_.Folder(); }

private:
    ScannerFolderWatch watch_;
    std::deque<std::string> waiting_;
    int failedLoads_ = 0;  // of the first waiting file
};

}  // namespace veltora
