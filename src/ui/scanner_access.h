#pragma once
// The run's one scanner as the windows use it. A SANE call may take seconds (a network
// probe for devices, a page coming through the feeder), so the windows make every call on
// a worker thread; the lock keeps them one at a time, whichever window asks.
#include <functional>
#include <mutex>

#include "sources/sane_scanner.h"

namespace veltora {

struct ScannerAccess {
    SaneScanner scanner;
    std::mutex inUse;
};

// Runs `job` on a worker thread that holds the scanner, while the calling (window) thread
// keeps handling events; returns on the calling thread once the job has finished. An
// exception from the job is raised again here.
void RunScannerJob(ScannerAccess& access, const std::function<void(SaneScanner&)>& job);

}  // namespace veltora
