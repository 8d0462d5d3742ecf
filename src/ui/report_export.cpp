/*
 * The two report commands follow one path: refuse while busy_ is set, ask for a file through
 * ChooseFile, set busy_ and emit BusyChanged, copy the workspace into a snapshot, and hand a
 * writer to RunReportWriter. Finish then runs on the window thread: it clears busy_, shows a
 * failure or opens the written files, and emits Written. busy_ keeps a second command out from the
 * start of writing until Finish.
 */
#include "ui/report_export.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <memory>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "reports/report_texts.h"
#include "reports/word_report.h"
#include "reports/workbook_writer.h"
#include "scoring/workspace.h"
#include "ui/qt_text.h"
#include "ui/report_job.h"
#include "ui/word_export_dialog.h"
#include "workflow/host.h"

namespace veltora {

ReportExport::ReportExport(QWidget& owner, Workspace& ws, const AppContext& ctx, const FileLists& lists, Host& host)
    : QObject(&owner), owner_(owner), ws_(ws), ctx_(ctx), lists_(lists), host_(host) {}

// Report texts come from the language file's main section.
QString ReportExport::Text(std::string_view key) const { return ToQString(ctx_.LangText("main", key)); }

std::optional<std::filesystem::path> ReportExport::ChooseFile(const QString& extension, const QString& filter) {
    std::string name = ReportPaperName(lists_);
    // Without a paper name the suggestion becomes "score", e.g. score folder/score.xlsx.
    if (name.empty()) name = "score";
    const QString start = PathToQString(ctx_.Path(kScoreFolder) / name) + QLatin1Char('.') + extension;
    QFileDialog dialog(&owner_, Text("BAOCUNBAOBIAO"), start, filter);
    dialog.setObjectName(QStringLiteral("SaveReport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets this one added.
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

void ReportExport::ExportWorkbook() {
    if (busy_) return;
    // With no results the message is shown and no file is asked for.
    if (ws_.resultCount < 1) {
        host_.ShowMessage(ToUtf8(Text(kWorkbookFailureKey)));
        return;
    }
    const auto file = ChooseFile(QStringLiteral("xlsx"), QStringLiteral("Excel (*.xlsx)"));
    if (!file) return;
    busy_ = true;
    emit BusyChanged(true);
    // The worker writes from its own copy of the tables.
    auto snapshot = std::make_shared<const Workspace>(ws_);
    const std::string paperName = ReportPaperName(lists_);
    // The writer captures the context itself, not this object.
    const AppContext& ctx = ctx_;
    RunReportWriter(
        owner_, Text("ZHENGZAISHUCHUBAOBIAO"),
        [snapshot, paperName, file = *file, &ctx]() -> std::optional<QString> {
            // WriteWorkbook returns a language key on failure, which becomes the message text
            // here.
            if (const auto key = WriteWorkbook(ctx, *snapshot, paperName, file)) return ToQString(ctx.LangText("main", *key));
            return std::nullopt;
        },
        [this, file = *file](const std::optional<QString>& failure) {
            // On success the one file is passed on to be opened; on failure the list is empty, so
            // Written names no file.
            Finish(failure, failure ? QStringList() : QStringList{PathToQString(file)});
            // The tip follows Finish, after the workbook has been opened.
            if (!failure) host_.ShowTip(ToUtf8(Text(kWorkbookDoneKey)));
        });
}

void ReportExport::ExportDocuments() {
    if (busy_) return;
    // The dialog starts from the paper's paragraph spacing.
    WordExportDialog dialog(ctx_, ws_.paper.scoreParagraphSpacing, &owner_);
    if (dialog.exec() != QDialog::Accepted) return;
    const WordTables tables = dialog.Chosen();
    const auto file = ChooseFile(QStringLiteral("docx"), QStringLiteral("Word (*.docx)"));
    if (!file) return;
    busy_ = true;
    emit BusyChanged(true);
    // The score analysis recounts the bands with the width just chosen; the window's own
    // statistics take the same count as the copy the documents are written from.
    RecountBands(ws_);
    // Copied after the recount, so the documents are written from the new bands.
    auto snapshot = std::make_shared<Workspace>(ws_);
    const std::string paperName = ReportPaperName(lists_);
    // Filled on the worker and read only in the finished handler, after the thread has ended.
    auto written = std::make_shared<QStringList>();
    const AppContext& ctx = ctx_;
    RunReportWriter(
        owner_, Text("ZHENGZAISHUCHUBAOBIAO"),
        [snapshot, paperName, tables, file = *file, written, &ctx]() -> std::optional<QString> {
            const WordReportResult result = WriteWordReports(
                ctx, *snapshot, paperName, [&](int table) { return ChosenWordReportFile(file, tables, table); }, tables,
                snapshot->paper.scoreParagraphSpacing);
            if (result.errorKey) return ToQString(ctx.LangText("main", *result.errorKey));
            // Files are collected only when the writer reports no error.
            for (const std::filesystem::path& document : result.files) written->append(PathToQString(document));
            return std::nullopt;
        },
        [this, written](const std::optional<QString>& failure) { Finish(failure, *written); });
}

void ReportExport::Finish(const std::optional<QString>& failure, const QStringList& files) {
    busy_ = false;
    emit BusyChanged(false);
    // A failure shows its message and opens nothing.
    if (failure) {
        host_.ShowMessage(ToUtf8(*failure));
    } else {
        // One message names every file the desktop could not open.
        QStringList unopened;
        for (const QString& file : files)
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) unopened << file;
        if (!unopened.isEmpty())
            host_.ShowMessage(ToUtf8(Text("BAOBIAOWUFADAKAI") + QLatin1Char('\n') + unopened.join(QLatin1Char('\n'))));
    }
    // Emitted after success and failure alike; after a failure the list holds no file.
    emit Written(files);
}

}  // namespace veltora
