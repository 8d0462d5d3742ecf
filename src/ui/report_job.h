#pragma once
// Writing report files off the window thread. The writer works on its own copy of the
// tables, so the window stays responsive and its tables are touched by its own thread
// only; a busy notice appears when the writing takes longer than a moment, and the
// outcome comes back on the window thread.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace veltora {

// Runs on the worker: nothing on success, else the message to show.
using ReportWriter = std::function<std::optional<QString>()>;
// Runs on the window thread once the writer has finished (not when `owner` has gone).
using ReportFinished = std::function<void(const std::optional<QString>& failure)>;

// How long a report may take before the busy notice is shown.
inline constexpr int kReportBusyDelayMs = 400;

// Starts `write` on a worker thread. The busy notice (`ReportBusy`, window-modal, no
// cancel button) closes before `finished` runs.
void RunReportWriter(QWidget& owner, const QString& busyText, ReportWriter write, ReportFinished finished);

}  // namespace veltora
