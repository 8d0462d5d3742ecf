#pragma once
// The scores area (`Frame4`): the ranked results in `Grid考生成绩`, the per-question
// analysis in `Grid考试成绩` (both models over the Workspace, sorted by a click on their
// headings) and the statistics column in `Grid考试成绩统计`; the score-set list with its
// save, save-as and delete commands; and the two report exports.
#include <QObject>

#include "ui/scores_frame.h"

namespace veltora {

class AppContext;
class Host;
class ReportExport;
class WorkspaceTableModel;
struct FileLists;
struct ScoreSetOutcome;
struct Workspace;

class ScoresArea : public QObject {
    Q_OBJECT
public:
    ScoresArea(ScoresFrame& frame, Workspace& ws, const AppContext& ctx, FileLists& lists, Host& host);

    // The score processing of opening the area: results merged and ranked and listed,
    // questions analysed and listed, statistics computed and shown, with pending events
    // handled between the steps; then the scores count as changed.
    void Process();

    WorkspaceTableModel& Results() { return *results_; }
    WorkspaceTableModel& Analysis() { return *analysis_; }
    ReportExport& Reports() { return *reports_; }

signals:
    // A saved score set was read into the tables; the window opens this area for it.
    void SetOpened();

private:
    void ShowStatistics();
    void SortResults(int column);
    void SortAnalysis(int column);
    void OpenSet(int position);
    void SaveSet();
    void SaveSetAs();
    void DeleteSet();
    // Shows the outcome's message, puts the list's entries and selection into the
    // drop-down and tells when a set was opened.
    void Conclude(const ScoreSetOutcome& outcome);

    ScoresFrame& frame_;
    Workspace& ws_;
    const AppContext& ctx_;
    FileLists& lists_;
    Host& host_;
    WorkspaceTableModel* results_;
    WorkspaceTableModel* analysis_;
    ReportExport* reports_;
};

}  // namespace veltora
