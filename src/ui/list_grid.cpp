/*
 * Stateless helpers that give any QTableView the main window lists' shared setup, highlight
 * palette, paging and in-cell editor placement.
 */
#include "ui/list_grid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace veltora {

void SetUpListGrid(QTableView* grid) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->verticalHeader()->hide();
    // Row height is the font height plus 8 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    // The view emits customContextMenuRequested for its owner instead of showing a menu of its
    // own.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
}

void ShowSelectionInHighlight(QTableView* grid) {
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Highlight, kHighlightColour);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    grid->setPalette(colours);
}

void ScrollByPage(QTableView* grid, int rows) {
    QScrollBar* bar = grid->verticalScrollBar();
    // With per-item scrolling the bar's value counts rows. For example, value 10 gives top 11 and
    // a model of 30 rows gives gridRows 31, so paging down moves because 11 <= 23. Value 3 gives
    // top 4, so paging up jumps to 0.
    const int top = bar->value() + 1;  // list row at the top
    const int gridRows = grid->model() ? grid->model()->rowCount() + 1 : 1;
    if (rows < 0) bar->setValue(top >= 5 ? bar->value() + rows : 0);
    else if (top <= gridRows - 8) bar->setValue(bar->value() + rows);
}

void LayEditorOverCell(QTableView* grid, QLineEdit* editor, const QModelIndex& index) {
    if (!index.isValid()) return;
    editor->setGeometry(grid->visualRect(index));
    editor->setText(index.data().toString());
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
}

}  // namespace veltora
