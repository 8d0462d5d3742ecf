#pragma once
// The marking list `Grid阅卷情况` as a model over the Workspace: row r (0-based here, list
// row r + 1) shows the sheet markOrder gives for it, column c its record field c + 1. Nothing
// is copied, so a list of 10000 sheets costs no more than the rows on screen.
//
// Tints: a sheet marked normally is white, every other sheet light red; the row selected
// last is highlighted in its whole width, and a row the highlight left shows the plain
// window colour until it is drawn again (redrawn or refilled).
#include <QAbstractTableModel>
#include <map>
#include <string>
#include <vector>

#include "ui/list_grid.h"

namespace veltora {

class AppContext;
struct Workspace;

class MarkingListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    MarkingListModel(const Workspace& ws, const AppContext& ctx, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The whole list again, in markOrder order (one model reset).
    void Refill();
    // List row `row` (1-based) drawn again from its sheet, with its status tint.
    void RedrawRow(int row);
    // List row `row` (1-based) shows its sheet's record again, keeping its tint.
    void RowTextChanged(int row);
    // The status column of every row drawn again (after an examinee-number check, which
    // may change any sheet's status).
    void RedrawStatuses();
    // Sheets appended since the last refill become rows; `entry`'s row is drawn again.
    void SheetMarked(int entry);
    // Rows for sheets appended since the last refill, without touching the others.
    void ShowAppendedSheets();

    // Moves the highlight to list row `row` (1-based).
    void Highlight(int row);
    int HighlightedRow() const { return highlightedRow_; }

    // The list row (1-based) showing sheet `entry`, 0 when none.
    int RowOfEntry(int entry);

private:
    enum class Tint { Highlight, Window };
    QVariant Background(int row) const;

    const Workspace& ws_;
    const AppContext& ctx_;
    int rows_ = 0;
    std::string normalText_;
    int highlightedRow_ = 0;
    std::map<int, Tint> tints_;      // 1-based rows whose tint is not their status's
    std::vector<int> rowOfEntry_;    // rebuilt when markOrder no longer agrees
};

}  // namespace veltora
