/*
 * Prints blank answer sheets of the current paper's template, or falls back to the spreadsheet
 * form when the template has no sheet geometry. After the dialog, PrintSheets plans the sheets and
 * then either paints them on the printer or writes a PDF. Run moves that job to a worker thread
 * behind a progress window. The window polls pagesDone_ from a timer, and its cancel sets stop_;
 * the job reads stop_ through its progress callback. worker_ is non-null while a run lasts, which
 * is what Busy() reports, so print commands started meanwhile return at once. The destructor stops
 * and waits for the worker.
 */
#include "ui/print_commands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <string>
#include <utility>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "reports/print_plan.h"
#include "scoring/workspace.h"
#include "ui/help_window.h"
#include "ui/message_box.h"
#include "ui/print_sheets_dialog.h"
#include "ui/print_texts.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

// The help topic shown by the form question's Help button.
constexpr int kPrintHelpTopic = 40000;
// Resolved through the context's Path.
constexpr const char* kSpreadsheetFormFile = "Test_form.xls";

// The messages of the spreadsheet form follow two blanks.
QString MainMessage(const AppContext& context, const char* key) {
    return QStringLiteral("  ") + ToQString(context.LangText("main", key));
}

}  // namespace

PrintCommands::PrintCommands(QWidget& owner, const AppContext& context, const Workspace& ws,
                             const FileList& templates)
    : QObject(&owner), owner_(owner), context_(context), ws_(ws), templates_(templates) {}

PrintCommands::~PrintCommands() {
    // The worker draws with this object's printer and counters: it stops before they go.
    stop_ = true;
    // wait() blocks until the job returns; the job sees stop_ at its next page report.
    if (worker_) worker_->wait();
}

void PrintCommands::PrintAnswerSheets() {
    // The printer and the page counters belong to one run at a time.
    if (Busy()) return;
    std::optional<SheetSpec> blank;
    // Without a template name, blank stays empty, which also leads to the spreadsheet form.
    const std::optional<std::string> name = PaperTemplateName(ws_, templates_);
    std::string unusable;
    if (name) blank = MakeSheetSpec(context_, *name, unusable);
    // A template without a printed geometry cannot be drawn; the spreadsheet form remains.
    if (!blank) {
        OpenSpreadsheetForm();
        return;
    }
    PrintSheetsDialog dialog(context_, ToQString(*name), ws_.rosterCount, &owner_);
    // Three outcomes: the form button, OK to print, or anything else, which does nothing.
    const int answer = dialog.exec();
    if (answer == PrintSheetsDialog::kSpreadsheetForm) OpenSpreadsheetForm();
    else if (answer == QDialog::Accepted) PrintSheets(*blank, ToQString(*name), dialog.Choice());
}

void PrintCommands::OpenSpreadsheetForm() {
    QMessageBox question(QMessageBox::NoIcon, ToQString(context_.ApplicationTitle()),
                         MainMessage(context_, "DAKAIEXCELDAYINDATIKADECAOZUO"),
                         QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help, &owner_);
    // Help shows its topic and asks again; only OK goes on.
    int answer = QMessageBox::Help;
    while ((answer = question.exec()) == QMessageBox::Help) ShowHelp(context_, kPrintHelpTopic, &owner_);
    // Cancel or closing the box ends here.
    if (answer != QMessageBox::Ok) return;
    // The desktop would start a viewer even for a missing file, so that is checked first.
    const std::filesystem::path form = context_.Path(kSpreadsheetFormFile);
    // The error_code overload makes a file system error count as a missing file instead of
    // throwing.
    std::error_code error;
    // A missing form and a form the desktop cannot open give the same message.
    if (!std::filesystem::is_regular_file(form, error) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(form))))
        Tell(MainMessage(context_, "MEIYOUANZHUANGEXCELCAOZUOWUXIAO"));
}

void PrintCommands::PrinterSetup() {
    if (Busy()) return;
    // Setup changes the same kept printer that later print runs start from.
    QPrinter& printer = Printer();
    // Page range and copies are pinned to 1, with the dialog's options cleared, so only the
    // printer and its settings are really chosen here.
    printer.setFromTo(1, 1);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, &owner_);
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    dialog.setMinMax(1, 1);
    // The printer chosen here is the one the next print run starts with.
    dialog.exec();
}

void PrintCommands::PrintSheets(const SheetSpec& blank, const QString& templateName, const PrintChoice& choice) {
    // The plan depends on the template's number of ID digits; no plan ends the command without a
    // message.
    const std::optional<PrintPlan> plan = PlanPrintedSheets(ws_, blank.model.idDigitNumber, choice.fromRoster,
                                                           choice.copies);
    if (!plan) return;
    // The count of numbers left blank is told before printing goes on, e.g. "3" followed by the
    // text.
    if (plan->numbersLeftBlank > 0)
        Tell(QString::number(plan->numbersLeftBlank) + PrintText(context_, "KAOHAOLIUKONG"));
    // One page per planned sheet; this is the progress window's maximum.
    const int pages = static_cast<int>(plan->sheets.size());

    if (choice.toPrinter) {
        QPrinter& printer = Printer();
        // The page is set to the sheet before the dialog, so the dialog opens with it.
        SetSheetPage(printer, blank);
        QPrintDialog dialog(&printer, &owner_);
        if (dialog.exec() != QDialog::Accepted) return;
        // The sheets are copied into the job, so the worker never reads the plan after this method
        // returns; the printer is taken by reference from printer_, which the destructor's wait
        // keeps alive during the run.
        Run(
            pages,
            [&printer, blank, sheets = plan->sheets](const PageProgress& progress) {
                return PaintPrintedSheets(printer, blank, sheets, [&](int done) {
                    // A stopped run is withdrawn from the printer instead of printed in part.
                    if (progress(done)) return true;
                    printer.abort();
                    return false;
                });
            },
            [this](bool drawn) {
                // A stopped run has already been withdrawn, so only a failure that was not a stop
                // is told.
                if (!drawn && !stop_) Tell(PrintText(context_, "DAYINSHIBAI"));
            });
        return;
    }

    const std::optional<std::filesystem::path> file = ChoosePdfFile(templateName);
    if (!file) return;
    Run(
        pages,
        [file = *file, blank, sheets = plan->sheets](const PageProgress& progress) {
            // The progress callback goes straight to the writer, which both reports pages and
            // learns of a stop through it.
            return WritePrintedSheetsPdf(blank, sheets, file, progress);
        },
        [this, file = *file](bool drawn) {
            const QString path = PathToQString(file);
            // A written PDF is opened with the desktop viewer; if that fails, the message names
            // the path.
            if (drawn) {
                if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
                    Tell(PrintText(context_, "WUFADAKAI") + path);
            } else if (!stop_) {
                Tell(PrintText(context_, "WUFAXIERU") + path);
            }
        });
}

std::optional<std::filesystem::path> PrintCommands::ChoosePdfFile(const QString& templateName) {
    // The first save starts in Documents, later ones in the folder last used.
    if (pdfFolder_.isEmpty()) pdfFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(&owner_, PrintText(context_, "BAOCUNBIAOTI"), pdfFolder_, PrintText(context_, "PDFWENJIAN"));
    dialog.setObjectName(QStringLiteral("SavePdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The template's name is suggested, e.g. template "A4" gives "A4.pdf".
    dialog.selectFile(templateName + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    pdfFolder_ = QFileInfo(chosen).absolutePath();
    return std::filesystem::path(chosen.toStdString());
}

QPrinter& PrintCommands::Printer() {
    if (!printer_) {
        // Created on first use and kept, so choices made in setup carry over to every later run.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Sheets are drawn from the paper's edge, as the recogniser measures them.
        printer_->setFullPage(true);
    }
    return *printer_;
}

void PrintCommands::Run(int pages, std::function<bool(const PageProgress&)> job,
                        std::function<void(bool drawn)> finished) {
    // Reset before the worker starts, so a new run begins at page 0 and not stopped.
    stop_ = false;
    pagesDone_ = 0;
    auto* progress = new QProgressDialog(PrintText(context_, "ZHENGZAISHENGCHENG"), PrintText(context_, "QUXIAO"), 0,
                                         pages, &owner_);
    progress->setObjectName(QStringLiteral("PrintProgress"));
    progress->setWindowTitle(PrintText(context_, "BIAOTI"));
    progress->setWindowModality(Qt::WindowModal);
    // Reaching the maximum neither closes nor resets the window; only the finished handler removes
    // it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // Runs shorter than 400 ms never show the window.
    progress->setMinimumDuration(400);
    // Cancel only raises the flag; the job reacts at its next page report.
    connect(progress, &QProgressDialog::canceled, this, [this] { stop_ = true; });
    auto* ticks = new QTimer(progress);
    // The worker never touches widgets; the window thread copies its count into the bar every 100
    // ms.
    connect(ticks, &QTimer::timeout, progress, [this, progress] { progress->setValue(pagesDone_); });
    ticks->start(100);

    // Shared, so the worker writes the result and the finished handler reads it after Run has
    // returned.
    auto drawn = std::make_shared<std::atomic<bool>>(false);
    worker_ = QThread::create([this, job = std::move(job), drawn] {
        *drawn = job([this](int done) {
            pagesDone_ = done;
            // The callback's result tells the job whether to go on.
            return !stop_;
        });
    });
    worker_->setParent(this);
    // Runs on the window thread, because the receiver is this object.
    connect(worker_, &QThread::finished, this, [this, progress, drawn, finished = std::move(finished)] {
        // Gone before a message about the run appears (closing would count as a cancel).
        progress->hide();
        progress->deleteLater();
        // Deleted later because this code runs inside the thread's own finished signal; clearing
        // worker_ makes Busy() false before finished and RunEnded run.
        worker_->deleteLater();
        worker_.clear();
        // A cancel that arrives after the last page still reports the run as not drawn.
        finished(*drawn && !stop_);
        emit RunEnded();
    });
    worker_->start();
}

// Messages are shown over the owning window.
void PrintCommands::Tell(const QString& text) { ShowMessage(&owner_, context_, text); }

}  // namespace veltora
