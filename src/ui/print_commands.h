#pragma once
// The printing commands of the main window. Printing answer sheets draws blank sheets of
// the current paper's template (as a PDF that is then opened, or on the printer) when the
// template can be drawn, and otherwise opens the spreadsheet form "Test_form.xls" of the
// program folder with the desktop's application for it. The pages are drawn on a worker
// thread behind a progress window that can stop them. Printer set-up chooses the printer
// the next print run starts with.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "reports/qt/print_pages.h"

class QPrinter;
class QWidget;

namespace veltora {

class AppContext;
struct FileList;
struct PrintChoice;
struct Workspace;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    PrintCommands(QWidget& owner, const AppContext& context, const Workspace& ws, const FileList& templates);
    ~PrintCommands() override;

    void PrintAnswerSheets();  // `Mnu_File_打印答题卡`, `Cmd打印答题卡`
    void PrinterSetup();       // `Mnu_File_打印机设置`

    // Pages are being drawn; the tables may change meanwhile, the printer may not.
    bool Busy() const { return !worker_.isNull(); }

signals:
    // A print run has ended (drawn in full, stopped or failed) and said so.
    void RunEnded();

private:
    void OpenSpreadsheetForm();
    void PrintSheets(const SheetSpec& blank, const QString& templateName, const PrintChoice& choice);
    std::optional<std::filesystem::path> ChoosePdfFile(const QString& templateName);
    QPrinter& Printer();
    // Runs `job` on a worker thread behind the progress window; `finished` learns on the
    // window thread whether the job drew every page (false also when it was stopped).
    void Run(int pages, std::function<bool(const PageProgress&)> job, std::function<void(bool drawn)> finished);
    void Tell(const QString& text);

    QWidget& owner_;
    const AppContext& context_;
    const Workspace& ws_;
    const FileList& templates_;
    std::unique_ptr<QPrinter> printer_;
    QString pdfFolder_;  // where the last PDF was saved
    QPointer<QThread> worker_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> pagesDone_ = 0;
};

}  // namespace veltora
