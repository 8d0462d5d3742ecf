#pragma once
// The scanner-folder monitor `Form高速扫描仪读入监控`: starts the high-speed scanner's own
// program, then every two seconds looks at the folder it writes into and marks each new
// JPEG file as the next sheet of the marking list. It stays above the other windows while
// the main window is minimised, and `Command停止` (or closing it) ends the monitoring and
// brings the main window back.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/window_host.h"
#include "workflow/scanner_folder_reading.h"

namespace veltora {

class AppContext;
class MarkingFrame;
struct MarkingState;
struct Workspace;

class MonitorWindow : public QWidget {
    Q_OBJECT
public:
    // What the monitor marks into: the main window's tables and marking area. `busy` says
    // when a marking command runs there (a look then waits); `sheetMarked` lists a sheet.
    struct Marking {
        Workspace& ws;
        MarkingState& state;
        AppContext& ctx;
        MarkingFrame& frame;
        std::function<bool()> busy;
        std::function<void()> sheetMarked;
    };

    // Opens beside `mainWindow`, which it minimises, and starts monitoring.
    MonitorWindow(QWidget* mainWindow, Marking marking);

    QLabel* Lab监控文件夹;  // where the scanner's program must save its images
    QPushButton* Command停止;
    QTimer* Timer监控;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Look();
    void ReadWaitingFiles();

    Marking marking_;
    WindowHost host_;
    const ScannerSettings settings_;  // from "scaner.ini"
    ScannerFolderReading reading_;
    QTimer* nextRead_;  // the next waiting file, or the next attempt at a half-written one
    bool closed_ = false;
};

}  // namespace veltora
