#include "ui/monitor_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "app/app_context.h"
#include "ui/make_child.h"
#include "ui/marking_frame.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

constexpr int kLookIntervalMs = 2000;

}  // namespace

MonitorWindow::MonitorWindow(QWidget* mainWindow, Marking marking)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint), marking_(std::move(marking)),
      host_(*this, marking_.ctx),
      settings_(ReadScannerSettings(marking_.ctx.Path("scaner.ini"))),
      reading_(settings_.watchedFolder / "") {  // shown with its closing separator
    setObjectName(QStringLiteral("Form高速扫描仪读入监控"));
    setAttribute(Qt::WA_DeleteOnClose);
    host_.Attach({marking_.frame.Lab阅卷进度数字化指示, marking_.frame.Shape进度条, marking_.frame.Picture2, {}});

    Lab监控文件夹 = MakeChild<QLabel>(this, QStringLiteral("Lab监控文件夹"));
    Command停止 = MakeChild<QPushButton>(this, QStringLiteral("Command停止"));
    auto* layout = MakeLayout<QVBoxLayout>(this);
    layout->addWidget(Lab监控文件夹);
    layout->addWidget(Command停止);
    Lab监控文件夹->setWordWrap(true);
    Command停止->setMinimumHeight(48);

    const auto text = [this](const char* key) { return ToQString(marking_.ctx.LangText("GaoSuSaoMiaoYi", key)); };
    const QString folder = PathToQString(reading_.Folder());
    setWindowTitle(text("JianKong"));
    Command停止->setText(text("TingZhi"));
    Command停止->setAccessibleName(Command停止->text());
    const QString where = text("JiangTuXiangBaoCunDaoJianKongWenJianJia") + folder;
    Command停止->setToolTip(where + QLatin1Char(',') + text("DianJiTingZhiJianKong"));
    Lab监控文件夹->setText(where);
    Lab监控文件夹->setAccessibleName(where);
    connect(Command停止, &QPushButton::clicked, this, &QWidget::close);

    Timer监控 = new QTimer(this);
    Timer监控->setObjectName(QStringLiteral("Timer监控"));
    Timer监控->setInterval(kLookIntervalMs);
    Timer监控->setSingleShot(true);  // started again when a look and its readings end
    connect(Timer监控, &QTimer::timeout, this, &MonitorWindow::Look);
    nextRead_ = new QTimer(this);
    nextRead_->setSingleShot(true);
    connect(nextRead_, &QTimer::timeout, this, &MonitorWindow::ReadWaitingFiles);

    reading_.Start();
    Timer监控->start();
    StartScannerProgram(settings_.programFile);

    resize(420, 140);
    show();
    // The monitor stays up when the main window is minimised, which a window manager
    // would otherwise do to a window that belongs to it.
    if (QWindow* handle = windowHandle()) handle->setTransientParent(nullptr);
    mainWindow->showMinimized();
}

void MonitorWindow::Look() {
    // A marking command running in the main window owns the list until it ends.
    if (!marking_.busy()) reading_.Look();
    ReadWaitingFiles();
}

void MonitorWindow::ReadWaitingFiles() {
    if (closed_) return;
    if (reading_.FilesWaiting() && marking_.busy()) {
        nextRead_->start(kScannerRetryPauseMs);
        return;
    }
    switch (reading_.ReadNext(marking_.ws, marking_.state, marking_.ctx, host_)) {
    case ScannerFolderReading::Step::Idle:
        Timer监控->start();  // the look is over
        break;
    case ScannerFolderReading::Step::TryAgainLater:
        nextRead_->start(kScannerRetryPauseMs);
        break;
    case ScannerFolderReading::Step::Marked:
        if (closed_) return;  // closed while a message about the sheet was shown
        marking_.sheetMarked();
        nextRead_->start(0);  // the next file once the window has handled its events
        break;
    }
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
    closed_ = true;
    Timer监控->stop();
    nextRead_->stop();
    if (QWidget* mainWindow = parentWidget()) mainWindow->showMaximized();
    event->accept();
}

}  // namespace veltora
