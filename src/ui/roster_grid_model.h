#pragma once
// The roster grid `Grid名册` as a model over the roster table: row r (0-based here, roster
// row r + 1) shows the examinee number, name and additional score of that row. Nothing is
// copied, so a roster of 10000 examinees costs no more than the rows on screen.
//
// The row selected last is highlighted in its whole width. A number typed into a cell
// but not stored (empty, or held by another row) stays in the cell, tinted, until the
// grid is filled again, so the teacher sees it was not taken.
#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <utility>

namespace veltora {

class AppContext;
struct Workspace;

class RosterGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RosterGridModel(const Workspace& ws, const AppContext& ctx, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The whole roster again (one model reset); typed texts not stored are forgotten.
    void Refill();
    // Cell (row, column), row 1-based, drawn again from the table after an edit it took.
    void CellStored(int row, int column);
    // Cell (row, column) shows `text`, which the roster did not take, until the next refill.
    void ShowNotStored(int row, int column, const QString& text);

    // Moves the highlight to roster row `row` (1-based; 0 for none).
    void Highlight(int row);
    int HighlightedRow() const { return highlightedRow_; }

private:
    const Workspace& ws_;
    QStringList headings_;
    int rows_ = 0;
    int highlightedRow_ = 0;
    std::map<std::pair<int, int>, QString> notStored_;  // (1-based row, column) -> typed text
};

}  // namespace veltora
