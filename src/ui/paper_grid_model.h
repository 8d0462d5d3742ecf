#pragma once
// The paper grid `Grid试卷` as a model over the Workspace's test paper: one row per
// question, in one of two layouts. Without per-question standards the grid shows question,
// answer and mark; with them also the standard and the remark on its parameters. Cells
// are read from the paper when the view asks, so a refill is one model reset.
#include <QAbstractTableModel>
#include <vector>

namespace veltora {

class AppContext;
struct Workspace;

class PaperGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kAnswerColumn = 1;
    static constexpr int kMarkColumn = 2;
    static constexpr int kStandardColumn = 3;
    static constexpr int kRemarkColumn = 4;

    PaperGridModel(const Workspace& ws, const AppContext& ctx, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The layout the paper asks for and every row again.
    void Refill();
    bool PerQuestionLayout() const { return perQuestion_; }
    // The shares of the grid's width the columns of a layout take.
    static std::vector<int> ColumnShares(bool perQuestion);

    // Question `row` (1-based) drawn again from the paper.
    void RowChanged(int row);
    // Moves the highlight to question `row` (1-based; 0: none).
    void Highlight(int row);
    int HighlightedRow() const { return highlightedRow_; }

private:
    QString Cell(int question, int column) const;

    const Workspace& ws_;
    const AppContext& ctx_;
    int rows_ = 0;
    bool perQuestion_ = false;
    int highlightedRow_ = 0;
};

}  // namespace veltora
