/*
 * Drives the marking work area. It binds the frame's buttons, menu items, list grid and sheet view
 * to the workflow functions, and keeps the list model and answers model in step with the
 * Workspace. Marking runs go through RunLoop, which disables the commands while the workflow call
 * runs and refills the list afterwards. The marked-up export instead runs on a worker thread and
 * reports back through queued calls. Selecting a row shows that sheet's answers, examinee number,
 * image and, when switched on, the recognition overlay. An editor laid over a grid cell writes the
 * number and score columns at each keystroke and checks numbers when it loses focus.
 */
#include "ui/marking_area.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QUrl>

#include "app/app_context.h"
#include "reports/qt/overlay_painter.h"
#include "scoring/list_sorts.h"
#include "scoring/score_sheet.h"
#include "scoring/workspace.h"
#include "sources/frame_file.h"
#include "ui/background_page_source.h"
#include "ui/camera_window.h"
#include "ui/column_shares.h"
#include "ui/list_grid.h"
#include "ui/marking_list_model.h"
#include "ui/monitor_window.h"
#include "ui/qt_text.h"
#include "ui/review_window.h"
#include "ui/scanner_access.h"
#include "ui/scanner_chooser.h"
#include "ui/sheet_answers_model.h"
#include "ui/window_host.h"
#include "files/record_writer.h"
#include "workflow/examinee_check.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_keys.h"
#include "workflow/marking_steps.h"

namespace veltora {

namespace {

// Grid columns are 0-based while record columns are 1-based, so record column = grid column + 1.
// Columns before this one are not editable.
constexpr int kNumberColumn = 2;  // examinee number; column 3 is the score
// Rows moved by one Page Up or Page Down pressed in the cell editor.
constexpr int kPageRows = 4;

}  // namespace

// The two models take this object as parent, and this object takes the frame, so all are deleted
// with the frame.
MarkingArea::MarkingArea(MarkingFrame& frame, Workspace& ws, MarkingState& state, AppContext& ctx, WindowHost& host)
    : QObject(&frame), frame_(frame), ws_(ws), state_(state), ctx_(ctx), host_(host),
      list_(new MarkingListModel(ws, ctx, this)), answers_(new SheetAnswersModel(ws, ctx, this)) {
    frame_.Grid阅卷情况->setModel(list_);
    frame_.Grid考生答案->setModel(answers_);
    new ColumnShares(frame_.Grid阅卷情况, {30, 25, 12, 7});
    new ColumnShares(frame_.Grid考生答案, {600, 1300});

    // The host gets the progress label, the progress shape and the sheet view, plus a callback
    // that asks the list model to show appended sheets.
    host_.Attach({frame_.Lab阅卷进度数字化指示, frame_.Shape进度条, frame_.Picture2,
                  [this] { list_->ShowAppendedSheets(); }});
    // Called by the workflow after each sheet. RowOfEntry is 1-based with 0 for an unlisted entry,
    // hence row - 1 for the model index. The grid scrolls only while a run holds busy_, not after
    // a single re-mark.
    state_.afterSheet = [this](const SheetMarked& sheet) {
        list_->SheetMarked(sheet.entry);
        const int row = list_->RowOfEntry(sheet.entry);
        if (busy_ && row > 0) frame_.Grid阅卷情况->scrollTo(list_->index(row - 1, 0));
    };
    Connect();
}

// Raises the flag RunMarkUp watches, so a running export can end before the markUp_ thread is
// joined on destruction.
MarkingArea::~MarkingArea() { markUpStop_ = true; }

void MarkingArea::Connect() {
    // Connects a signal to a member command that takes no arguments.
    const auto on = [this](auto* sender, auto signal, void (MarkingArea::*command)()) {
        connect(sender, signal, this, command);
    };
    on(frame_.Cmd打开答题卡文件夹成批阅卷, &QPushButton::clicked, &MarkingArea::BatchMark);
    on(frame_.Cmd打开答题卡图像文件阅卷, &QPushButton::clicked, &MarkingArea::MarkFile);
    on(frame_.Cmd单张阅卷, &QPushButton::clicked, &MarkingArea::RemarkSelected);
    on(frame_.MNU单张阅卷, &QAction::triggered, &MarkingArea::RemarkSelected);
    on(frame_.Cmd继续阅卷, &QPushButton::clicked, &MarkingArea::ContinueMarking);
    on(frame_.Cmd删除图像文件, &QPushButton::clicked, &MarkingArea::DeleteSelected);
    on(frame_.MNU删除图像, &QAction::triggered, &MarkingArea::DeleteSelected);
    on(frame_.Cmd删除全部图像, &QPushButton::clicked, &MarkingArea::ClearAll);
    on(frame_.Cmd存疑复核, &QPushButton::clicked, &MarkingArea::OpenReview);
    on(frame_.Cmd修改图像文件, &QPushButton::clicked, &MarkingArea::EditSelectedImage);
    on(frame_.Cmd导出批注答题卡, &QPushButton::clicked, &MarkingArea::MarkUpList);
    on(frame_.MNU修改图像, &QAction::triggered, &MarkingArea::EditSelectedImage);
    on(frame_.Cmd选择设备, &QPushButton::clicked, &MarkingArea::ChooseDevice);
    on(frame_.Cmd自动阅卷, &QPushButton::clicked, &MarkingArea::AutoMark);
    on(frame_.Command启动高速扫描仪, &QPushButton::clicked, &MarkingArea::OpenScannerMonitor);
    on(frame_.Cmd摄像头阅卷, &QPushButton::clicked, &MarkingArea::OpenCamera);
    on(frame_.MNU放大缩小, &QAction::triggered, &MarkingArea::ToggleSheetViewSize);
    connect(frame_.MNU显示识别结果, &QAction::toggled, this, [this](bool shown) {
        // Shown again from the file, since the buffer may hold the sheet marked last.
        if (shown && CurrentRow() > 0) ShowSelection(CurrentRow());
        if (!shown) frame_.Picture2->ClearOverlay();
    });
    on(frame_.Picture2, &SheetView::LeftReleased, &MarkingArea::ToggleSheetViewSize);
    on(frame_.Cmd按考号查找, &QPushButton::clicked, &MarkingArea::FindExaminee);
    on(frame_.Text按考号查找, &QLineEdit::returnPressed, &MarkingArea::FindExaminee);
    // The button is disabled at once so a second click cannot repeat the stop. StopMarking ends a
    // RunLoop job, and markUpStop_ ends an export.
    connect(frame_.Cmd终止阅卷, &QPushButton::clicked, this, [this] {
        frame_.Cmd终止阅卷->setEnabled(false);
        StopMarking(state_);
        markUpStop_ = true;
    });

    QTableView* grid = frame_.Grid阅卷情况;
    // The signal gives a 0-based row; the area works in 1-based rows, where 0 means no selection.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnCurrentRowChanged(current.row() + 1); });
    connect(grid, &QTableView::clicked, this, &MarkingArea::OnGridClicked);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &MarkingArea::SortByColumn);
    // The editor sits over a cell position, which no longer matches once the grid scrolls.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &MarkingArea::HideEditor);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { ShowPopup(grid->viewport(), at); });
    connect(frame_.Picture2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowPopup(frame_.Picture2, at); });
    connect(frame_.Text阅卷情况, &QLineEdit::textEdited, this, &MarkingArea::OnEditorTextEdited);
    // Lets eventFilter see the editor's focus loss and key presses.
    frame_.Text阅卷情况->installEventFilter(this);
}

// ---- Commands -------------------------------------------------------------------------

void MarkingArea::SetBusy(bool busy, bool stoppable) {
    // The other commands test busy_ and refuse to start while a job runs.
    busy_ = busy;
    for (QWidget* command : std::initializer_list<QWidget*>{
             frame_.Cmd选择设备, frame_.Cmd摄像头阅卷, frame_.Cmd自动阅卷, frame_.Command启动高速扫描仪,
             frame_.Cmd打开答题卡图像文件阅卷, frame_.Cmd打开答题卡文件夹成批阅卷, frame_.Cmd继续阅卷,
             frame_.Cmd删除全部图像, frame_.Cmd导出批注答题卡, frame_.Cmd存疑复核, frame_.Frame对选定图像操作}) {
        command->setEnabled(!busy);
    }
    // The popup menu items follow the buttons, so a job cannot be disturbed from the context menu
    // either.
    for (QAction* item : {frame_.MNU单张阅卷, frame_.MNU删除图像, frame_.MNU修改图像, frame_.MNU显示识别结果})
        item->setEnabled(!busy);
    // The stop button is offered only during a stoppable job; AutoMark passes false.
    frame_.Cmd终止阅卷->setEnabled(busy && stoppable);
    emit BusyChanged(busy);
}

// Runs the command synchronously on the GUI thread, and a call arriving while busy_ is set is
// ignored. During the run, rows update one by one through afterSheet; the full refill happens only
// at the end.
void MarkingArea::RunLoop(const std::function<void()>& command, bool stoppable) {
    if (busy_) return;
    SetBusy(true, stoppable);
    command();
    SetBusy(false, stoppable);
    RefillList();
}

void MarkingArea::BatchMark() { RunLoop([this] { veltora::BatchMark(ws_, state_, ctx_, host_); }); }

void MarkingArea::ContinueMarking() { RunLoop([this] { veltora::ContinueMarking(ws_, state_, ctx_, host_); }); }

// A document's pages are marked as a loop that the stop button can end.
void MarkingArea::MarkFile() { RunLoop([this] { veltora::MarkFile(ws_, state_, ctx_, host_); }); }

// Row 0, or a row with no entry, does nothing. Only this row and the status cells are redrawn, and
// then the sheet is shown again from its file.
void MarkingArea::RemarkSelected() {
    const int row = CurrentRow();
    if (EntryOfRow(ws_, row) == 0) return;
    veltora::RemarkSelected(ws_, state_, ctx_, host_, row);
    list_->RedrawRow(row);
    list_->RedrawStatuses();
    HideEditor();
    ShowSelection(row);
}

void MarkingArea::DeleteSelected() {
    // A negative result means nothing was deleted. Otherwise the result is the row to select,
    // raised to 1; for example, a result of 0 selects row 1.
    const int next = veltora::DeleteSelected(ws_, state_, ctx_, host_, CurrentRow());
    if (next < 0) return;
    RefillList();
    // An emptied list has no row to select, so the answers and the number label are cleared
    // directly.
    if (ws_.MarkCount() == 0) {
        answers_->ShowSheet(0);
        frame_.Lab考生考号->clear();
    } else {
        SelectRow(std::max(next, 1));
    }
}

void MarkingArea::OpenReview() {
    if (busy_) return;
    HideEditor();
    // Window-modal: the list cannot change under the review.
    auto* review = new ReviewWindow(ws_, state_, ctx_, frame_.window());
    // WA_DeleteOnClose frees the window on close, and open() shows it window-modal without
    // blocking this call.
    review->setAttribute(Qt::WA_DeleteOnClose);
    // A settled answer redraws its row's text, and refreshes the answers grid too when that row is
    // the selected one.
    connect(review, &ReviewWindow::AnswerSettled, this, [this](int entry) {
        const int row = list_->RowOfEntry(entry);
        if (row > 0) list_->RowTextChanged(row);
        if (row > 0 && row == CurrentRow()) answers_->ShowSheet(entry);
    });
    review->open();
}

void MarkingArea::ClearAll() {
    veltora::ClearAll(ws_, state_, ctx_, host_);
    RefillList();
    answers_->ShowSheet(0);
    frame_.Lab考生考号->clear();
}

void MarkingArea::EditSelectedImage() {
    const int entry = EntryOfRow(ws_, CurrentRow());
    if (entry == 0) return;
    // A path that is not a regular file, or whose check fails with an error, is ignored without a
    // message.
    const std::filesystem::path file = Trimmed(ws_.Rec(entry, kRecImage));
    std::error_code error;
    // The desktop's image editor opens the file; the teacher marks it again after saving.
    if (std::filesystem::is_regular_file(file, error))
        QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(file)));
}

// Does nothing while busy or with an empty list. The folder dialog starts in the folder of row 1's
// image.
void MarkingArea::MarkUpList() {
    if (busy_ || ws_.MarkCount() == 0) return;
    const std::filesystem::path first = Trimmed(ws_.Rec(EntryOfRow(ws_, 1), kRecImage));
    const auto folder = host_.ChooseFolder(MainText(ctx_, "XUANZEBIAOZHUWENJIANJIA"), first.parent_path());
    if (!folder) return;
    // The job is planned on the GUI thread and moved into the worker, which talks back only
    // through queued calls.
    MarkUpJob job = PlanListMarkUp(ws_, ctx_, state_, *folder);
    const int total = static_cast<int>(job.sheets.size());
    markUpStop_ = false;
    SetBusy(true, true);
    host_.Progress(0, total, "");
    // Progress updates and the final report are posted with Qt::QueuedConnection, so they run on
    // the GUI thread where host_ and the widgets live.
    markUp_ = std::jthread([this, job = std::move(job), folder = *folder, total]() mutable {
        const auto progress = [this, total](int done) {
            QMetaObject::invokeMethod(this, [this, done, total] {
                host_.Progress(done, total, std::to_string(done) + "/" + std::to_string(total));
            }, Qt::QueuedConnection);
        };
        // markUpStop_ is set by the stop button or the destructor.
        MarkUpOutcome outcome = RunMarkUp(job, WriteAnnotatedSheet, markUpStop_, progress);
        QMetaObject::invokeMethod(this, [this, outcome = std::move(outcome), folder] { FinishMarkUp(outcome, folder); },
                                  Qt::QueuedConnection);
    });
}

void MarkingArea::FinishMarkUp(const MarkUpOutcome& outcome, const std::filesystem::path& folder) {
    // This runs as the worker's last posted call, so the join waits only for the lambda's return.
    markUp_.join();
    SetBusy(false, true);
    // Puts the progress display back to the sheet count.
    host_.Progress(0, 0, SheetCountText(ws_.MarkCount(), ctx_));
    std::string report = MainText(ctx_, "BIAOZHUDATIKAYIBAOCUN") + ": " + std::to_string(outcome.written) + "\n" +
                         folder.string();
    // The first few failures name the trouble; the rest would only lengthen the box.
    constexpr std::size_t kFailuresShown = 10;
    // With 13 failures, the first 10 are listed followed by a line of dots. With exactly 10, all
    // are listed and no dots follow.
    if (!outcome.failures.empty()) report += "\n\n" + MainText(ctx_, "BIAOZHUDATIKASHIBAI") + ":";
    for (std::size_t i = 0; i < std::min(outcome.failures.size(), kFailuresShown); ++i)
        report += "\n" + outcome.failures[i];
    if (outcome.failures.size() > kFailuresShown) report += "\n...";
    host_.ShowMessage(report);
}

ScannerAccess& MarkingArea::Scanner() {
    // Created on first use and reused afterwards, so no scanner access object exists until a
    // scanner command needs one.
    if (!scanner_) scanner_ = std::make_unique<ScannerAccess>();
    return *scanner_;
}

void MarkingArea::ChooseDevice() {
    if (busy_) return;
    const ScannerChoice choice = ChooseScanner(frame_.window(), ctx_, Scanner());
    // Only the no-device outcome gets a message here.
    if (choice.outcome == ScannerChoice::Outcome::NoneAvailable)
        host_.ShowMessage(MainText(ctx_, kImageDeviceNeededKey));
}

void MarkingArea::AutoMark() {
    // Pages come until the feeder is empty; there is nothing to stop between them.
    RunLoop([this] {
        // Takes the run number before the first page arrives.
        NumberRun();
        BackgroundPageSource pages(Scanner(), frame_.Cmd自动阅卷);
        veltora::AutoMark(ws_, state_, ctx_, host_, pages, acquisition_, [this](int entry) {
            list_->SheetMarked(entry);
            frame_.Grid阅卷情况->scrollToBottom();
        });
    }, false);
}

void MarkingArea::NumberRun() {
    // The registration file's number is advanced only on the first scanner or camera run of this
    // area's lifetime. Later runs reuse acquisition_.runNumber.
    if (!runNumbered_) acquisition_.runNumber = AdvanceRunNumber(ctx_.RegFile());
    runNumbered_ = true;
}

void MarkingArea::OpenCamera() {
    if (busy_) return;
    HideEditor();
    NumberRun();
    CameraWindow camera(frame_.window(), {ws_, state_, ctx_, acquisition_, steadiness_, frameSaver_,
                                          frame_.Lab阅卷进度数字化指示,
                                          [this](int entry) {
                                              list_->SheetMarked(entry);
                                              frame_.Grid阅卷情况->scrollToBottom();
                                          },
                                          [this] { RefillList(); }});
    // exec() blocks until the camera window closes. The camera adds sheets one at a time, so
    // afterwards the list is sorted, checked and refilled as a whole.
    camera.exec();
    SortAndCheck(ws_, ctx_);
    RefillList();
}

void MarkingArea::OpenScannerMonitor() {
    if (monitor_) return;  // already monitoring
    monitor_ = new MonitorWindow(frame_.window(), {ws_, state_, ctx_, frame_, [this] { return busy_; },
                                                   [this] { RefillList(); }});
}

// ---- The list -------------------------------------------------------------------------

void MarkingArea::Open() {
    // Opening the area rescores every listed sheet, sorts on the status column in the stored
    // order, and selects row 1 when the list has any rows.
    RescoreListedSheets(ws_);
    SortMarkingList(ws_, kRecStatus, ws_.markOrderFlag);
    RefillList();
    if (ws_.MarkCount() > 0) SelectRow(1);
    HideEditor();
}

void MarkingArea::RefillList() {
    HideEditor();
    // The number check runs before Refill so the model reads its results; it is skipped for an
    // empty list.
    if (ws_.MarkCount() > 0) CheckExamineeNumbers(ws_, ctx_);
    list_->Refill();
}

int MarkingArea::CurrentRow() const {
    const QModelIndex current = frame_.Grid阅卷情况->currentIndex();
    // Returns the 1-based row of the current cell, or 0 when there is none.
    return current.isValid() ? current.row() + 1 : 0;
}

void MarkingArea::SelectRow(int row) {
    if (row < 1 || row > list_->rowCount()) return;
    // Keeps the current column when changing rows, and a missing current index gives column 0.
    // When the target is already current, setCurrentIndex emits no change, so the sheet is shown
    // directly.
    const int column = std::max(frame_.Grid阅卷情况->currentIndex().column(), 0);
    const QModelIndex target = list_->index(row - 1, column);
    if (frame_.Grid阅卷情况->currentIndex() == target) ShowSelection(row);
    else frame_.Grid阅卷情况->setCurrentIndex(target);
}

void MarkingArea::OnCurrentRowChanged(int row) {
    if (ws_.MarkCount() == 0 || row < 1) return;
    ShowSelection(row);
}

void MarkingArea::ShowSelection(int row) {
    const int entry = EntryOfRow(ws_, row);
    if (entry == 0) return;
    answers_->ShowSheet(entry);
    frame_.Lab考生考号->setText(ToQString(ws_.Rec(entry, kRecExamineeNo)));
    // A sheet whose file was moved away clears the view.
    const std::filesystem::path file = Trimmed(ws_.Rec(entry, kRecImage));
    std::error_code error;
    DecodedImage decoded;
    if (std::filesystem::is_regular_file(file, error)) decoded = DecodeImageFile(file);
    // state_.sheetImage holds what the view shows; a missing or undecodable file leaves it empty,
    // and ShowSheetOverlay then draws nothing.
    state_.sheetImage = decoded.image ? std::move(*decoded.image) : Raster{};
    frame_.Picture2->ShowImage(state_.sheetImage);
    if (frame_.MNU显示识别结果->isChecked()) ShowSheetOverlay(entry);
    list_->Highlight(row);
}

void MarkingArea::ShowSheetOverlay(int entry) {
    if (state_.sheetImage.Empty()) return;
    // A copy of the marking recogniser, so a sheet whose corners tie reads with the
    // orientation the marking carried over.
    Recogniser reader = state_.recogniser;
    // Reads from the copy, so state_.recogniser stays as the marking left it.
    SheetOverlay overlay = ReadOverlay(MakeOverlayBasis(ws_, state_.rescue), reader, state_.sheetImage);
    overlay.caption = OverlayCaption(ws_, ctx_, entry);
    frame_.Picture2->ShowOverlay(std::move(overlay));
}

void MarkingArea::SortByColumn(int column) {
    if (ws_.MarkCount() == 0) return;
    // Header sections are 0-based, while SortMarkingList takes 1-based record columns, as Open
    // does with kRecStatus.
    SortMarkingList(ws_, column + 1, ws_.markOrderFlag);
    RefillList();
}

// ---- The in-cell editor ---------------------------------------------------------------

void MarkingArea::OnGridClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    // A click left of the number column hides the editor; a click on the number or score column
    // lays the editor over that cell.
    if (index.column() < kNumberColumn) HideEditor();
    else LayEditorOverCell(frame_.Grid阅卷情况, frame_.Text阅卷情况, index);
}

void MarkingArea::HideEditor() { frame_.Text阅卷情况->hide(); }

void MarkingArea::OnEditorTextEdited(const QString& text) {
    const QModelIndex current = frame_.Grid阅卷情况->currentIndex();
    const int entry = EntryOfRow(ws_, CurrentRow());
    // Only the number and the score are stored; every keystroke at once.
    if (!current.isValid() || current.column() < kNumberColumn || entry == 0) return;
    // For example, grid column 2 writes record column 3.
    ws_.SetRec(entry, current.column() + 1, ToUtf8(text));
    list_->RowTextChanged(current.row() + 1);
}

void MarkingArea::OnEditorLeft() {
    const QModelIndex current = frame_.Grid阅卷情况->currentIndex();
    // Only leaving the number column triggers the number check; a score edit needs none.
    if (!current.isValid() || current.column() != kNumberColumn) return;
    CheckExamineeNumbers(ws_, ctx_);
    list_->RedrawRow(current.row() + 1);
    // The check may change the status of any sheet sharing the old or the new number.
    list_->RedrawStatuses();
    HideEditor();
}

bool MarkingArea::OnEditorKey(int key) {
    QTableView* grid = frame_.Grid阅卷情况;
    const QModelIndex current = grid->currentIndex();
    const int rows = list_->rowCount();
    // Moves the current cell one step and lays the editor over the new cell. A step off any edge,
    // or no current cell, changes nothing; for example, Up on model row 0 gives row -1 and is
    // ignored.
    const auto move = [&](int rowStep, int columnStep) {
        const int row = current.row() + rowStep;
        const int column = current.column() + columnStep;
        if (!current.isValid() || row < 0 || row >= rows || column < 0 || column >= MarkingListModel::kColumns) return;
        grid->setCurrentIndex(list_->index(row, column));
        LayEditorOverCell(grid, frame_.Text阅卷情况, grid->currentIndex());
    };
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        HideEditor();
        // Scrolls kPageRows rows, shows the new current row's sheet and returns focus to the grid
        // with the editor hidden.
        ScrollByPage(grid, key == Qt::Key_PageUp ? -kPageRows : kPageRows);
        if (CurrentRow() > 0) ShowSelection(CurrentRow());
        grid->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Return and Enter move down like the arrow key, so entries can be typed row after row.
    case Qt::Key_Down: move(1, 0); return true;
    case Qt::Key_Up: move(-1, 0); return true;
    case Qt::Key_Left: move(0, -1); return true;
    case Qt::Key_Right: move(0, 1); return true;
    default: return false;
    }
}

bool MarkingArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_.Text阅卷情况) {
        if (event->type() == QEvent::FocusOut) OnEditorLeft();
        // Handled keys are consumed so the line edit does not act on them too; other keys pass
        // through to it.
        if (event->type() == QEvent::KeyPress && OnEditorKey(static_cast<QKeyEvent*>(event)->key())) return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Lookup and the sheet view --------------------------------------------------------

void MarkingArea::FindExaminee() {
    const std::string wanted = ToUtf8(frame_.Text按考号查找->text());
    // Searches rows in list order for the first exact match of the typed number. The match is
    // selected, scrolled to the top and given the editor; no match shows a tip.
    for (int row = 1; row <= ws_.MarkCount(); ++row) {
        if (ws_.Rec(EntryOfRow(ws_, row), kRecExamineeNo) != wanted) continue;
        QTableView* grid = frame_.Grid阅卷情况;
        HideEditor();
        SelectRow(row);
        grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtTop);
        LayEditorOverCell(grid, frame_.Text阅卷情况, grid->currentIndex());
        return;
    }
    host_.ShowTip(MainText(ctx_, "ZHAOBUDAOKAOHAO"));
}

void MarkingArea::ToggleSheetViewSize() {
    const bool large = !frame_.SheetViewLarge();
    frame_.SetSheetViewLarge(large);
    // The tip and accessible name are switched to match the new size.
    const QString tip = ToQString(ctx_.LangText("TOOLTIP", large ? "YUEJUANTU2" : "YUEJUANTU"));
    frame_.Picture2->setToolTip(tip);
    frame_.Picture2->setAccessibleName(tip);
}

void MarkingArea::ShowPopup(QWidget* source, const QPoint& position) {
    // One popup serves both the grid and the sheet view; the point, given in the source's
    // coordinates, is mapped to screen coordinates.
    frame_.MNU选定图象弹出菜单->popup(source->mapToGlobal(position));
}

}  // namespace veltora
