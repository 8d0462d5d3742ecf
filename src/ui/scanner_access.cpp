#include "ui/scanner_access.h"

#include <QEventLoop>
#include <exception>
#include <thread>

namespace veltora {

void RunScannerJob(ScannerAccess& access, const std::function<void(SaneScanner&)>& job) {
    QEventLoop waiting;
    std::exception_ptr failure;
    std::thread worker([&] {
        {
            const std::lock_guard hold(access.inUse);
            try {
                job(access.scanner);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // Queued, so it takes effect inside exec() even when the job finished first.
        QMetaObject::invokeMethod(&waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    waiting.exec();
    // exec() also returns early when the application quits; the job still ends first.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace veltora
