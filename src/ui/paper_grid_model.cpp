/*
 * Serves the paper grid's cells straight from the workspace's paper whenever the view asks: data()
 * turns a 0-based row into question row+1, and Cell() turns a column into that question's number,
 * answer, mark, standard or remark text. Refill() resets the model and takes the row count and
 * layout from the paper, so it must follow any change to the paper's size or layout. RowChanged()
 * repaints one question after an in-place edit. Highlight() keeps one highlighted question and
 * repaints both the old and the new row.
 */
#include "ui/paper_grid_model.h"

#include <array>

#include "app/app_context.h"
#include "app/number_text.h"
#include "scoring/standard_commands.h"
#include "scoring/workspace.h"
#include "ui/list_grid.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

// Where a column's caption lives in the language file, as the section and key handed to LangText.
struct Heading {
    const char* section;
    const char* key;
};

// One heading per column of the per-question layout, in column order. The three-column layout uses
// only the first three, because headerData indexes this array by section and rejects sections at
// or past columnCount().
constexpr std::array<Heading, 5> kHeadings{{
    {"main", "TIHAO"},
    {"BiaoZhunDaAn", "BIAOZHUNDAAN"},
    {"main", "FENZHI"},
    {"BiaoZhunDaAn", "PINGFENBIAOZHUN"},
    {"BiaoZhunDaAn", "PINGFENBIAOZHUNBeiZhu"},
}};

// Question, answer and mark.
constexpr int kDefaultLayoutColumns = 3;

}  // namespace

PaperGridModel::PaperGridModel(const Workspace& ws, const AppContext& ctx, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws), ctx_(ctx) {}

// Both layouts sum to 50, so the answer column takes 20/50 of the width in the three-column layout
// and 10/50 in the five-column one.
std::vector<int> PaperGridModel::ColumnShares(bool perQuestion) {
    return perQuestion ? std::vector<int>{5, 10, 5, 10, 20} : std::vector<int>{15, 20, 15};
}

// A flat table: only the invisible root has rows.
int PaperGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int PaperGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return perQuestion_ ? static_cast<int>(kHeadings.size()) : kDefaultLayoutColumns;
}

QVariant PaperGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    // Rows are 0-based and questions 1-based; row 0 shows question 1, which reads element 1 of the
    // paper's arrays.
    const int question = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(question, index.column());
    case Qt::BackgroundRole:
        // Question is never 0, so a highlightedRow_ of 0 colours no row.
        return question == highlightedRow_ ? QVariant(kHighlightColour) : QVariant();
    default:
        return {};
    }
}

QString PaperGridModel::Cell(int question, int column) const {
    const TestPaper& paper = ws_.paper;
    const auto q = static_cast<std::size_t>(question);
    switch (column) {
    case 0:
        // A blank comes before the number, e.g. " 7".
        return QStringLiteral(" %1").arg(question);
    case kAnswerColumn:
        return ToQString(paper.correctAnswer[q]);
    case kMarkColumn:
        return ToQString(NumberText(paper.mark[q]));
    case kStandardColumn:
        // The translated word for standard followed by its number, e.g. that word + " 3" for
        // standard 3.
        return ToQString(ctx_.LangText(kStandardTextSection, "BIAOZHUN")) + QStringLiteral(" %1").arg(paper.scoringStandard[q]);
    case kRemarkColumn:
        // The remark is built by QuestionRemark, which reaches the language file only through this
        // lookup.
        return ToQString(QuestionRemark(paper, question, [this](std::string_view section, std::string_view key) {
            return ctx_.LangText(section, key);
        }));
    default:
        return {};
    }
}

QVariant PaperGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions within the current layout are translated; vertical headers,
    // other roles and out-of-range sections go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Heading& heading = kHeadings[static_cast<std::size_t>(section)];
    return ToQString(ctx_.LangText(heading.section, heading.key));
}

void PaperGridModel::Refill() {
    beginResetModel();
    // Row count and layout are cached here; between refills the view sees these values even if the
    // paper changes.
    rows_ = ws_.paper.testTotal;
    perQuestion_ = ws_.paper.usePerQuestionStandards;
    // A highlight past the new last question is dropped: highlighting 12 and then refilling a
    // 10-question paper leaves no highlight.
    if (highlightedRow_ > rows_) highlightedRow_ = 0;
    endResetModel();
}

void PaperGridModel::RowChanged(int row) {
    // Rows outside 1..rows_, including 0 for no highlight, emit nothing.
    if (row < 1 || row > rows_) return;
    emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
}

void PaperGridModel::Highlight(int row) {
    // The old row is repainted to lose its colour and the new one to gain it: Highlight(5) after 3
    // repaints rows 3 and 5, and Highlight(0) repaints only the old row.
    const int old = highlightedRow_;
    highlightedRow_ = row;
    RowChanged(old);
    RowChanged(row);
}

}  // namespace veltora
