/*
 * Queues the files that the folder watch reports as new and marks one per ReadNext call, taking
 * the front of the queue. A file that fails to decode is retried up to kScannerLoadRetries times
 * and is then marked anyway. failedLoads_ resets for each file.
 */
#include "workflow/scanner_folder_reading.h"

#include "workflow/image_prefetcher.h"
#include "workflow/marking_commands.h"

namespace veltora {

void ScannerFolderReading::Look() {
    for (std::string& name : watch_.Look()) waiting_.push_back(std::move(name));
}

ScannerFolderReading::Step ScannerFolderReading::ReadNext(Workspace& ws, MarkingState& state, const AppContext& ctx,
                                                          Host& host) {
    if (waiting_.empty()) return Step::Idle;
    const std::filesystem::path file = Folder() / waiting_.front();
    DecodedImage decoded = DecodeImageFile(file);
    if (!decoded.image && failedLoads_ < kScannerLoadRetries) {
        ++failedLoads_;
        return Step::TryAgainLater;
    }
    waiting_.pop_front();
    failedLoads_ = 0;
    MarkImageFile(ws, state, ctx, host, file, std::move(decoded));
    return Step::Marked;
}

}  // namespace veltora
