#pragma once
// Pages for scanner marking without freezing the window: each page is acquired on a worker
// thread while the window keeps handling events, and is handed back on the window thread.
#include <QPointer>
#include <QWidget>

#include "ui/scanner_access.h"
#include "workflow/auto_marking.h"

namespace veltora {

class BackgroundPageSource : public PageSource {
public:
    // `waitingButton` (the scanner-marking button; may be null) is disabled while a page is
    // awaited and enabled again when it came or none will.
    BackgroundPageSource(ScannerAccess& access, QWidget* waitingButton);

    ScanResult AcquirePage() override;

private:
    ScannerAccess& access_;
    QPointer<QWidget> waitingButton_;  // may go with its window while a page is awaited
};

}  // namespace veltora
