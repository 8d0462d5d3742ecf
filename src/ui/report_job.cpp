#include "ui/report_job.h"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <memory>

namespace veltora {

void RunReportWriter(QWidget& owner, const QString& busyText, ReportWriter write, ReportFinished finished) {
    auto failure = std::make_shared<std::optional<QString>>();
    QThread* worker = QThread::create([failure, write = std::move(write)] { *failure = write(); });
    // Owned by the window; an empty cancel text gives a notice without a cancel button.
    auto* busy = new QProgressDialog(busyText, QString(), 0, 0, &owner);
    busy->setObjectName(QStringLiteral("ReportBusy"));
    busy->setWindowTitle(owner.window()->windowTitle());
    busy->setWindowModality(Qt::WindowModal);
    busy->reset();  // shown by the timer below, not by progress
    auto* showLater = new QTimer(busy);
    showLater->setSingleShot(true);
    QObject::connect(showLater, &QTimer::timeout, busy, &QWidget::show);
    showLater->start(kReportBusyDelayMs);
    QObject::connect(worker, &QThread::finished, busy, [busy, showLater, failure, finished = std::move(finished)] {
        // The notice is gone for good, also while `finished` asks or tells something.
        showLater->stop();
        busy->close();
        busy->deleteLater();
        finished(*failure);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

}  // namespace veltora
