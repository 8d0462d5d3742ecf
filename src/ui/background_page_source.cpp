/*
 * Acquires one scanner page through RunScannerJob and keeps the waiting button disabled until that
 * call returns, by any route.
 */
#include "ui/background_page_source.h"

namespace veltora {

namespace {

// Keeps a widget disabled for its lifetime, whatever way the wait ends.
class DisabledWhile {
public:
    // QPointer becomes null if the widget is destroyed, so neither the constructor nor the
    // destructor touches a deleted widget.
    explicit DisabledWhile(QPointer<QWidget> widget) : widget_(std::move(widget)) {
        if (widget_) widget_->setEnabled(false);
    }
    ~DisabledWhile() {
        if (widget_) widget_->setEnabled(true);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QPointer<QWidget> widget_;
};

}  // namespace

BackgroundPageSource::BackgroundPageSource(ScannerAccess& access, QWidget* waitingButton)
    : access_(access), waitingButton_(waitingButton) {}

ScanResult BackgroundPageSource::AcquirePage() {
    // This object lives until the return, so the button is re-enabled after the job, even if the
    // job throws. If the job never calls the lambda, result stays default-constructed.
    const DisabledWhile waiting(waitingButton_);
    ScanResult result;
    RunScannerJob(access_, [&result](SaneScanner& scanner) { result = scanner.AcquirePage(); });
    return result;
}

}  // namespace veltora
