/*
 * Connects the roster frame's grid, buttons, file combo and overlaid line editor to the
 * workspace's roster functions. Rows are counted from 1 here, with 0 meaning no row, while model
 * indexes count from 0. Each change to the workspace is followed by Show, which hides the editor
 * and refills the model. Editing happens in a QLineEdit laid over the current cell, and an event
 * filter on the editor, the grid and its viewport turns keys into moves, inserts and deletes.
 */
#include "ui/roster_area.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "scoring/workspace.h"
#include "ui/column_shares.h"
#include "ui/file_list_combo.h"
#include "ui/list_grid.h"
#include "ui/qt_text.h"
#include "ui/roster_grid_model.h"
#include "workflow/host.h"
#include "workflow/marking_steps.h"
#include "workflow/roster_commands.h"
#include "workflow/roster_editing.h"

namespace veltora {

namespace {

// Page Up and Page Down scroll the grid by this many rows.
constexpr int kPageRows = 4;

bool HoldsModifier(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

}  // namespace

RosterArea::RosterArea(RosterFrame& frame, Workspace& ws, const AppContext& ctx, FileList& rosters, Host& host)
    : QObject(&frame), frame_(frame), ws_(ws), ctx_(ctx), rosters_(rosters), host_(host),
      model_(new RosterGridModel(ws, ctx, this)) {
    frame_.Grid名册->setModel(model_);
    new ColumnShares(frame_.Grid名册, {20, 34, 18});
    Connect();
}

void RosterArea::Connect() {
    // command is either a member function or a lambda, and both are connected with this as
    // context.
    const auto on = [this](QPushButton* button, auto command) { connect(button, &QPushButton::clicked, this, command); };
    on(frame_.Cmd插入考生, &RosterArea::InsertExaminee);
    on(frame_.Cmd考生上移, [this] { MoveExaminee(-1); });
    on(frame_.Cmd考生下移, [this] { MoveExaminee(+1); });
    on(frame_.Cmd删除考生, &RosterArea::DeleteExaminees);
    on(frame_.Cmd粘贴名册, &RosterArea::Paste);
    on(frame_.Cmd保存名册, [this] { RunFileCommand(&SaveRoster); });
    on(frame_.Cmd名册另存为, [this] { RunFileCommand(&SaveRosterAs); });
    on(frame_.Cmd删除名册, [this] { RunFileCommand(&DeleteRoster); });
    connect(frame_.Comb名册, &QComboBox::activated, this, &RosterArea::OnRosterChosen);

    QTableView* grid = frame_.Grid名册;
    // A new current cell takes the highlight; the editor follows only where it is laid.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        HideEditor();
        // The model highlights the new current row counted from 1, or no row when given 0.
        model_->Highlight(current.isValid() ? current.row() + 1 : 0);
    });
    connect(grid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { LayEditorOverCell(frame_.Grid名册, frame_.Text名册, index); });
    // The editor sits at a cell's screen position, so scrolling puts it away rather than leave it
    // over another cell.
    for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &RosterArea::HideEditor);
    connect(frame_.Text名册, &QLineEdit::textEdited, this, &RosterArea::OnEditorTextEdited);
    // The viewport is watched for resizes only, while key presses are filtered on the editor and
    // the grid.
    for (QObject* watched : std::initializer_list<QObject*>{frame_.Text名册, grid, grid->viewport()})
        watched->installEventFilter(this);
}

// ---- The roster file ------------------------------------------------------------------

void RosterArea::ShowList() { ShowFileList(frame_.Comb名册, rosters_); }

void RosterArea::Choose(int position, bool tell) {
    std::string messageKey;
    ChooseRoster(ws_, ctx_, rosters_, position, &messageKey);
    ShowList();
    Show();
    // A message from ChooseRoster is shown only when the user chose from the list, not when Open
    // restores the selection.
    if (tell && !messageKey.empty()) host_.ShowMessage(MainText(ctx_, messageKey));
}

void RosterArea::OnRosterChosen(int position) {
    // Choosing a roster reads its file over the one being edited: unsaved edits are offered
    // for saving first, as on closing the program.
    if (ws_.rosterChanged && host_.AskYesNo(MainText(ctx_, "SHIFOUBAOCUNMINGCE"), "")) RunFileCommand(&SaveRoster);
    Choose(position, true);
}

void RosterArea::Open() {
    if (rosters_.HasSelection()) Choose(rosters_.selected, false);
    else Show();
}

void RosterArea::RunFileCommand(FileCommand command) {
    HideEditor();
    // The copy taken before the command tells whether the command changed the entries or the
    // selection.
    const FileList before = rosters_;
    const std::string messageKey = command(ws_, ctx_, rosters_, host_);
    // Saving under a new name or deleting chose another entry, which the command read.
    if (rosters_.entries != before.entries || rosters_.selected != before.selected) {
        ShowList();
        Show();
    }
    if (!messageKey.empty()) host_.ShowMessage(MainText(ctx_, messageKey));
}

// ---- The rows -------------------------------------------------------------------------

void RosterArea::Show() {
    HideEditor();
    model_->Refill();
}

int RosterArea::CurrentRow() const {
    const QModelIndex current = frame_.Grid名册->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

std::pair<int, int> RosterArea::SelectedBlock() const {
    const int current = CurrentRow();
    const QModelIndexList selected = frame_.Grid名册->selectionModel()->selectedRows();
    // Current row 5 with rows 3, 5 and 6 selected gives 3 to 6. If row 5 is not selected, the
    // block is row 5 alone. The block runs from the lowest to the highest row, including any
    // unselected rows between.
    int first = current, last = current;
    bool holdsCurrent = false;
    for (const QModelIndex& index : selected) holdsCurrent |= index.row() + 1 == current;
    if (!holdsCurrent) return {current, current};
    for (const QModelIndex& index : selected) {
        first = std::min(first, index.row() + 1);
        last = std::max(last, index.row() + 1);
    }
    return {first, last};
}

void RosterArea::InsertExaminee() {
    // Without a current row the examinee is added at the end.
    const int current = CurrentRow();
    const bool autoNumber = frame_.Chk自动添加考号->isChecked();
    // A return of 0 means the roster has no room for another examinee.
    const int row = veltora::InsertExaminee(ws_, current > 0 ? current : ws_.rosterCount, autoNumber);
    if (row == 0) {
        host_.ShowMessage(MainText(ctx_, kRosterFullKey));
        return;
    }
    Show();
    // With the automatic-number box ticked, editing starts in the name column; otherwise it starts
    // in the number column.
    EditCell(row, autoNumber ? kRosterGridName : kRosterGridNumber);
}

void RosterArea::MoveExaminee(int step) {
    const int row = veltora::MoveExaminee(ws_, CurrentRow(), step);
    if (row == 0) return;
    Show();
    EditCell(row, frame_.Chk自动添加考号->isChecked() ? kRosterGridName : kRosterGridNumber);
}

void RosterArea::DeleteExaminees() {
    if (CurrentRow() == 0) {
        host_.ShowMessage(MainText(ctx_, kChooseRowFirstKey));
        return;
    }
    const auto [first, last] = SelectedBlock();
    const int column = frame_.Grid名册->currentIndex().column();
    // A negative result changes nothing. A positive one is the row, counted from 1, to make
    // current in the column that was current, and 0 leaves no current row.
    const int above = veltora::DeleteExaminees(ws_, first, last);
    if (above < 0) return;
    Show();
    if (above > 0) frame_.Grid名册->setCurrentIndex(model_->index(above - 1, column));
    frame_.Grid名册->setFocus();
}

void RosterArea::Paste() {
    const RosterPaste paste = PasteRoster(ws_, ToUtf8(QGuiApplication::clipboard()->text()));
    if (!paste.pasted) {
        // A failed paste only shows the kPasteHowToKey text, indented by two spaces.
        host_.ShowMessage("  " + MainText(ctx_, kPasteHowToKey));
        return;
    }
    Show();
    frame_.Grid名册->scrollToBottom();
    // The pasted rows are shown first, and the roster-full notice follows when the paste was cut
    // short.
    if (paste.cut) host_.ShowMessage(MainText(ctx_, kRosterFullKey));
}

// ---- The in-cell editor ---------------------------------------------------------------

void RosterArea::EditCell(int row, int column) {
    // row counts from 1. A row or column outside the model leaves the grid as it is.
    const QModelIndex target = model_->index(row - 1, column);
    if (!target.isValid()) return;
    frame_.Grid名册->setCurrentIndex(target);
    frame_.Grid名册->scrollTo(target);
    LayEditorOverCell(frame_.Grid名册, frame_.Text名册, target);
}

void RosterArea::HideEditor() {
    QLineEdit* editor = frame_.Text名册;
    // Focus goes back to the grid before the editor hides, so the keyboard stays on the grid
    // instead of moving to the next widget.
    if (editor->hasFocus()) frame_.Grid名册->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

void RosterArea::OnEditorTextEdited(const QString& text) {
    const QModelIndex current = frame_.Grid名册->currentIndex();
    if (!current.isValid()) return;
    const int row = current.row() + 1;
    // Each keystroke is stored at once. Text the workspace refuses is handed to the model to show
    // as not stored.
    if (EditRosterCell(ws_, row, current.column(), ToUtf8(text))) model_->CellStored(row, current.column());
    else model_->ShowNotStored(row, current.column(), text);
}

bool RosterArea::OnKey(int key) {
    // Returns true when the key was used, so that the event filter swallows it.
    const int row = CurrentRow();
    const int column = std::max(frame_.Grid名册->currentIndex().column(), 0);
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        HideEditor();
        ScrollBy(key == Qt::Key_PageUp ? -kPageRows : kPageRows);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // In the last row (or an empty roster) the key adds an examinee.
        if (row == ws_.rosterCount) InsertExaminee();
        else if (row > 0) EditCell(row + 1, column);
        // With an empty roster, row and count are both 0, so Enter or Down adds the first
        // examinee. On row 3 of 10, Down edits row 4 in the same column.
        return row > 0 || ws_.rosterCount == 0;
    case Qt::Key_Up:
        if (row > 1) EditCell(row - 1, column);
        // Up on row 1 stays put but still consumes the key.
        return row > 0;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int next = column + (key == Qt::Key_Left ? -1 : 1);
        if (row > 0 && next >= 0 && next < kRosterGridColumns) EditCell(row, next);
        return row > 0;
    }
    case Qt::Key_Delete: {
        // A block of examinees goes at once; within one cell the key deletes text.
        const auto [first, last] = SelectedBlock();
        // A single row returns false, so the editor or grid handles Delete itself.
        if (first == last) return false;
        DeleteExaminees();
        return true;
    }
    default:
        return false;
    }
}

void RosterArea::ScrollBy(int rows) { ScrollByPage(frame_.Grid名册, rows); }

bool RosterArea::eventFilter(QObject* watched, QEvent* event) {
    QTableView* grid = frame_.Grid名册;
    if (watched == grid->viewport()) {
        // Cells move when the grid is resized: the editor is put away.
        if (event->type() == QEvent::Resize) HideEditor();
        // Viewport events are only observed, never consumed.
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (HoldsModifier(*key)) {
        // Shift with the arrows selects a block in the grid, also from inside the editor.
        if (watched == frame_.Text名册 && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            HideEditor();
            // The original event is resent to the grid, so the grid's own Shift handling extends
            // the selection.
            QCoreApplication::sendEvent(grid, event);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (OnKey(key->key())) return true;
    // Typing on a cell of the grid starts editing it, as in a spreadsheet.
    if (watched == grid && grid->currentIndex().isValid() && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        LayEditorOverCell(grid, frame_.Text名册, grid->currentIndex());
        // The key press is resent to the editor so that the typed character lands in it.
        QCoreApplication::sendEvent(frame_.Text名册, event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace veltora
