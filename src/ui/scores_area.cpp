/*
 * Builds two WorkspaceTableModels from lambdas that read the Workspace on demand. Results go
 * through ws.rankOrder and analysis through ws.questionOrder, so a sort only rewrites an order
 * list and refills the grid. Process runs merge, rank, analyse and statistics in that order,
 * refilling each grid after its step. All score-set commands end in Conclude. Report exports are
 * delegated to ReportExport, whose busy state disables both export buttons.
 */
#include "ui/scores_area.h"

#include <QHeaderView>

#include "app/app_context.h"
#include "app/number_text.h"
#include "files/file_lists.h"
#include "scoring/list_sorts.h"
#include "scoring/results.h"
#include "scoring/statistics_view.h"
#include "scoring/workspace.h"
#include "ui/column_shares.h"
#include "ui/file_list_combo.h"
#include "ui/qt_text.h"
#include "ui/report_export.h"
#include "ui/workspace_table_model.h"
#include "workflow/host.h"
#include "workflow/marking_steps.h"
#include "workflow/score_set_commands.h"

namespace veltora {

namespace {

// The entry `position` (1-based) of an order list, or `position` itself when the list
// does not reach it (the order is built by the last processing).
int Ordered(const std::vector<std::int16_t>& order, int position) {
    // The position is used directly as the index. With an order of size 5, position 3 reads
    // order[3], while position 5 or beyond passes through unchanged. A short or empty order thus
    // falls back to table order.
    return position < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(position)] : position;
}

}  // namespace

ScoresArea::ScoresArea(ScoresFrame& frame, Workspace& ws, const AppContext& ctx, FileLists& lists, Host& host)
    : QObject(&frame), frame_(frame), ws_(ws), ctx_(ctx), lists_(lists), host_(host),
      reports_(new ReportExport(frame, ws, ctx, lists, host)) {
    // Result column c reads cell kResNo + c of the ordered row. The row count is taken from
    // ws.resultCount.
    results_ = new WorkspaceTableModel(
        MainHeadings(ctx, {"KAOHAO", "XINGMING", "ZONGCHENGJI", "MINGCI", "CHENGJI", "FUJIACHENGJI"}),
        [&ws] { return static_cast<int>(ws.resultCount); },
        [&ws](int position, int column) { return ws.results.Cell(Ordered(ws.rankOrder, position), kResNo + column); },
        this);
    QStringList analysisHeadings = MainHeadings(ctx, {"TIHAO", "DAAN", "FENZHI", "DEFENLV"});
    // Seven option columns follow the four headings, making eleven columns, which matches the
    // eleven shares given to this grid below.
    for (const char* option : {"A", "B", "C", "D", "E", "F", "G"}) analysisHeadings << QString::fromLatin1(option);
    analysis_ = new WorkspaceTableModel(
        analysisHeadings, [&ws] { return static_cast<int>(ws.paper.testTotal); },
        [&ws](int position, int column) -> std::string {
            const int question = Ordered(ws.questionOrder, position);
            // Question numbers outside 1..kMaxQuestions give empty cells instead of reading past
            // the paper's arrays.
            if (question < 1 || question > kMaxQuestions) return {};
            const auto q = static_cast<std::size_t>(question);
            switch (column) {
            case 0: return std::to_string(question);
            case 1: return ws.paper.correctAnswer[q];
            case 2: return NumberText(ws.paper.mark[q]);
            // Columns 3 to 10 read scoringRate rows 0 to 7. For example, column 3 (DEFENLV) reads
            // row 0 and column 10 (G) reads row 7.
            default: return NumberText(ws.paper.scoringRate[static_cast<std::size_t>(column - 3)][q]);
            }
        },
        this);
    frame.Grid考生成绩->setModel(results_);
    frame.Grid考试成绩->setModel(analysis_);
    // There is one share per column: six for the results and eleven for the analysis.
    new ColumnShares(frame.Grid考生成绩, {12, 15, 15, 8, 10, 16});
    new ColumnShares(frame.Grid考试成绩, {8, 16, 6, 10, 6, 6, 6, 6, 6, 6, 6});

    connect(frame.Grid考生成绩->horizontalHeader(), &QHeaderView::sectionClicked, this, &ScoresArea::SortResults);
    connect(frame.Grid考试成绩->horizontalHeader(), &QHeaderView::sectionClicked, this, &ScoresArea::SortAnalysis);
    connect(frame.Cmb选择打开成绩, &QComboBox::activated, this, &ScoresArea::OpenSet);
    connect(frame.Cmd成绩保存, &QPushButton::clicked, this, &ScoresArea::SaveSet);
    connect(frame.Cmd成绩另保存为, &QPushButton::clicked, this, &ScoresArea::SaveSetAs);
    connect(frame.Cmd删除成绩, &QPushButton::clicked, this, &ScoresArea::DeleteSet);
    connect(frame.Cmd输出到EXCEL文件, &QPushButton::clicked, reports_, &ReportExport::ExportWorkbook);
    connect(frame.Cmd输出到WORD, &QPushButton::clicked, reports_, &ReportExport::ExportDocuments);
    // One report at a time; the window stays free meanwhile.
    connect(reports_, &ReportExport::BusyChanged, this, [&frame](bool busy) {
        frame.Cmd输出到EXCEL文件->setEnabled(!busy);
        frame.Cmd输出到WORD->setEnabled(!busy);
    });
}

void ScoresArea::Process() {
    Merge(ws_);
    // Ranking's refusal is kept and shown only at the end, after every grid and the statistics
    // have been updated.
    const std::string refusal = Rank(ws_);
    results_->Refill();
    Analyse(ws_);
    // Handling pending events between the steps lets the window repaint while a large set is
    // processed.
    host_.ProcessEvents();
    analysis_->Refill();
    host_.ProcessEvents();
    Statistics(ws_);
    ShowStatistics();
    if (!refusal.empty()) host_.ShowMessage(MainText(ctx_, refusal));
    // The flag is set even when ranking was refused.
    ws_.scoresChanged = true;
}

void ScoresArea::SortResults(int column) {
    const std::string refusal = SortResultsList(ws_, column);
    // On refusal the order and the grid stay as they were.
    if (!refusal.empty()) {
        host_.ShowMessage(MainText(ctx_, refusal));
        return;
    }
    results_->Refill();
}

void ScoresArea::SortAnalysis(int column) {
    SortAnalysisList(ws_, column);
    analysis_->Refill();
}

void ScoresArea::OpenSet(int position) { Conclude(OpenScoreSet(ws_, ctx_, lists_.scoreSets, position)); }

void ScoresArea::SaveSet() { Conclude(SaveScoreSet(ws_, ctx_, lists_.scoreSets, host_)); }

void ScoresArea::SaveSetAs() { Conclude(SaveScoreSetAs(ws_, ctx_, lists_.scoreSets, host_)); }

void ScoresArea::DeleteSet() { Conclude(DeleteScoreSet(ctx_, lists_.scoreSets, host_)); }

void ScoresArea::Conclude(const ScoreSetOutcome& outcome) {
    // The drop-down is refreshed first, whatever the outcome. Any missing members are appended to
    // the message text.
    ShowFileList(frame_.Cmb选择打开成绩, lists_.scoreSets);
    if (!outcome.messageKey.empty()) host_.ShowMessage(MainText(ctx_, outcome.messageKey) + outcome.missingMembers);
    if (outcome.opened) emit SetOpened();
}

void ScoresArea::ShowStatistics() {
    QTableWidget& grid = *frame_.Grid考试成绩统计;
    const std::vector<std::string> column = StatisticsColumn(ws_.statistics, ws_.paper.scoreParagraphSpacing);
    grid.clearContents();
    // clearContents keeps the row count, so the count is set anew. It is never below
    // kFirstBandRow, so the heading rows exist even when the column is short.
    grid.setRowCount(std::max(static_cast<int>(column.size()), kFirstBandRow));
    const auto put = [&grid](int row, const QString& text, bool heading) {
        auto* item = new QTableWidgetItem(text);
        // Enabled only: the cells can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        if (heading) item->setBackground(grid.palette().alternateBase());
        grid.setItem(row, 0, item);
    };
    for (int row = 0; row < static_cast<int>(column.size()); ++row) put(row, ToQString(column[static_cast<std::size_t>(row)]), false);
    // Headings are written after the values and replace every other row from 0. Heading i lands on
    // row 2i with its value on the row below, and the band heading then takes kBandHeadingRow.
    int row = 0;
    for (std::string_view key : kStatisticsHeadingKeys) {
        put(row, ToQString(ctx_.LangText("main", key)), true);
        row += 2;
    }
    put(kBandHeadingRow, ToQString(ctx_.LangText("main", kBandHeadingKey)), true);
}

}  // namespace veltora
