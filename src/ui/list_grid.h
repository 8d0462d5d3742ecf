#pragma once
// The look and behaviour the main window's lists share: whole rows selected, no row
// numbers, no editing through the view (the areas lay their own editors over a cell).
#include <QColor>
#include <QLineEdit>
#include <QTableView>

namespace veltora {

// Rows of a list: a normal one, one that needs attention (a sheet not marked normally, a
// wrong answer, a number not taken), and the row selected last, in its whole width.
inline const QColor kNormalRowColour{255, 255, 255};
inline const QColor kAbnormalRowColour{255, 128, 128};
inline const QColor kHighlightColour{0, 192, 192};

void SetUpListGrid(QTableView* grid);

// The selected rows show the highlight colour (black text) instead of the style's.
void ShowSelectionInHighlight(QTableView* grid);

// Page Up (rows < 0) and Page Down (rows > 0) of the lists, `rows` rows at a time: up goes
// to the first row once the top row is above row 5; down only while at least 8 rows of the
// list (with its heading) lie below the top row.
void ScrollByPage(QTableView* grid, int rows);

// Lays `editor` over the cell `index` of `grid` with the cell's text, all of it selected so
// that typing replaces it, and gives it the focus; nothing for an invalid index.
void LayEditorOverCell(QTableView* grid, QLineEdit* editor, const QModelIndex& index);

}  // namespace veltora
