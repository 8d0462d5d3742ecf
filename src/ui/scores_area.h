#pragma once
// The scores area (`Frame4`): the ranked results in `Grid考生成绩`, the per-question
// analysis in `Grid考试成绩` (both models over the Workspace) and the statistics column
// in `Grid考试成绩统计`, shown after the scores were processed.
#include <QObject>

#include "ui/scores_frame.h"

namespace veltora {

class AppContext;
class WorkspaceTableModel;
struct Workspace;

class ScoresArea : public QObject {
    Q_OBJECT
public:
    ScoresArea(ScoresFrame& frame, const Workspace& ws, const AppContext& ctx);

    void ShowResults();
    void ShowAnalysis();
    void ShowStatistics();

    WorkspaceTableModel& Results() { return *results_; }
    WorkspaceTableModel& Analysis() { return *analysis_; }

private:
    ScoresFrame& frame_;
    const Workspace& ws_;
    const AppContext& ctx_;
    WorkspaceTableModel* results_;
    WorkspaceTableModel* analysis_;
};

}  // namespace veltora
