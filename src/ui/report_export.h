#pragma once
// The two report commands of the scores area: the workbook (`Cmd输出到EXCEL文件`) and the
// word-processor documents (`Cmd输出到WORD`, through the dialog `frmToWord`). Each asks
// where to save (starting in the score folder with the score set's or paper's name),
// writes off the window thread and opens what it wrote with the desktop's default
// application; a failure shows its message once and leaves no file behind.
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string_view>

namespace veltora {

class AppContext;
class Host;
struct FileLists;
struct Workspace;

class ReportExport : public QObject {
    Q_OBJECT
public:
    ReportExport(QWidget& owner, Workspace& ws, const AppContext& ctx, const FileLists& lists, Host& host);

    void ExportWorkbook();
    void ExportDocuments();
    bool Busy() const { return busy_; }

signals:
    // A report is being written (true) or has been written or refused (false).
    void BusyChanged(bool busy);
    // The files a report command wrote (none after a failure).
    void Written(const QStringList& files);

private:
    // The file the user chooses, starting at the score folder / name + extension.
    std::optional<std::filesystem::path> ChooseFile(const QString& extension, const QString& filter);
    void Finish(const std::optional<QString>& failure, const QStringList& files);
    QString Text(std::string_view key) const;

    QWidget& owner_;
    Workspace& ws_;
    const AppContext& ctx_;
    const FileLists& lists_;
    Host& host_;
    bool busy_ = false;
};

}  // namespace veltora
