/*
 * Connects the paper frame's widgets to the workspace. Combo choices, buttons, and the grid's
 * clicks, edits and keys call workflow functions that change `ws_`. Afterwards the area shows the
 * result again, mostly through ShowPaper, which refills the standard lists, the grid model, the
 * column shares, the template combo, the information values and the count labels. The in-cell
 * editors (`Text试卷`, `Comb各题评分标准`, `Text试卷信息`) are laid over a cell on demand and hidden before
 * most commands. Question numbers here are 1-based while model rows are 0-based, so conversions
 * add or subtract one throughout. Keys and label clicks arrive through eventFilter.
 */
#include "ui/paper_area.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/app_context.h"
#include "app/number_text.h"
#include "app/text_to_number.h"
#include "files/file_lists.h"
#include "scoring/score_sheet.h"
#include "scoring/workspace.h"
#include "ui/column_shares.h"
#include "ui/file_list_combo.h"
#include "ui/list_grid.h"
#include "ui/paper_grid_model.h"
#include "ui/qt_text.h"
#include "ui/standard_param_window.h"
#include "ui/window_host.h"
#include "workflow/marking_steps.h"
#include "workflow/paper_commands.h"
#include "workflow/paper_editing.h"

namespace veltora {

namespace {

// Rows one PageUp or PageDown scrolls by, both from the editor and from the grid.
constexpr int kPageRows = 4;
using Grid = PaperGridModel;

}  // namespace

PaperArea::PaperArea(PaperFrame& frame, Workspace& ws, FileLists& lists, const AppContext& ctx, WindowHost& host)
    : QObject(&frame), frame_(frame), ws_(ws), lists_(lists), ctx_(ctx), host_(host),
      model_(new PaperGridModel(ws, ctx, this)) {
    // The model is set on the grid before the column shares are built, and the shares start from
    // the layout without per-question standards; ShowPaper sets them again from the model's actual
    // layout.
    frame_.Grid试卷->setModel(model_);
    shares_ = new ColumnShares(frame_.Grid试卷, Grid::ColumnShares(false));
    Connect();
}

void PaperArea::Connect() {
    // `activated` fires only for a choice made in the list, not for an index set from code, so
    // refilling a combo never runs a choice.
    connect(frame_.Comb试卷, &QComboBox::activated, this, &PaperArea::OnPaperChosen);
    connect(frame_.Comb答题卡类型, &QComboBox::activated, this, &PaperArea::ChooseAnswerSheetType);
    // The three file commands share one signature and all go through RunFileCommand, which
    // refreshes the lists and the paper afterwards.
    connect(frame_.Cmd保存试卷, &QPushButton::clicked, this, [this] { RunFileCommand(&SavePaper); });
    connect(frame_.Cmd试卷另存为, &QPushButton::clicked, this, [this] { RunFileCommand(&SavePaperAs); });
    connect(frame_.Cmd删除试卷, &QPushButton::clicked, this, [this] { RunFileCommand(&DeletePaper); });
    connect(frame_.Cmd从excel粘贴答案, &QPushButton::clicked, this, &PaperArea::Paste);

    connect(frame_.Cmd插入试题, &QPushButton::clicked, this, &PaperArea::InsertQuestion);
    connect(frame_.Cmd删除试题, &QPushButton::clicked, this, &PaperArea::DeleteQuestions);
    connect(frame_.cmd试题上移, &QPushButton::clicked, this, [this] { MoveQuestion(-1); });
    connect(frame_.cmd试题下移, &QPushButton::clicked, this, [this] { MoveQuestion(1); });
    connect(frame_.Image成批设定分值, &QToolButton::clicked, this, &PaperArea::SetMarksForRange);
    connect(frame_.Image成批设定评分标准, &QToolButton::clicked, this, &PaperArea::SetStandardForRange);

    connect(frame_.Comb评分标准, &QComboBox::activated, this, &PaperArea::ChooseDefaultStandard);
    connect(frame_.Comb各题评分标准, &QComboBox::activated, this, &PaperArea::ChooseQuestionStandard);
    // The remark label and the per-question selector get their clicks and keys in eventFilter, not
    // through signals.
    frame_.Label默认评分标准说明->installEventFilter(this);
    frame_.Comb各题评分标准->installEventFilter(this);

    QTableView* grid = frame_.Grid试卷;
    // Hides the text editor on columns it cannot edit and moves the row highlight.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    connect(grid, &QTableView::clicked, this, &PaperArea::OnGridClicked);
    // Any vertical scroll hides the answer and mark editor; the next click or arrow key lays it
    // again.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { frame_.Text试卷->hide(); });
    connect(frame_.Text试卷, &QLineEdit::textEdited, this, &PaperArea::OnEditorTextEdited);
    // The editor is filtered for navigation keys and for the key release that fills a block; the
    // grid is filtered for Delete and the page keys.
    frame_.Text试卷->installEventFilter(this);
    grid->installEventFilter(this);

    connect(frame_.Grid试卷信息, &QTableWidget::cellClicked, this, &PaperArea::OnInformationClicked);
    connect(frame_.Text试卷信息, &QLineEdit::textEdited, this, &PaperArea::OnInformationEdited);
    frame_.Text试卷信息->installEventFilter(this);
}

ParamForm PaperArea::Form() const { return ParamFormOver(frame_.window(), ctx_); }

void PaperArea::ShowMessage(std::string_view section, const std::string& key) {
    // An empty key means the command has nothing to report, so no message box opens.
    if (!key.empty()) host_.ShowMessage(ctx_.LangText(section, key));
}

// ---- Showing the paper ----------------------------------------------------------------

void PaperArea::ShowLists() {
    ShowFileList(frame_.Comb试卷, lists_.papers);
    const int type = ws_.paper.answerSheetType;
    // The paper's answer-sheet type is 1-based and the combo index 0-based; without a chosen
    // template, -1 leaves the combo showing no entry.
    FillCombo(frame_.Comb答题卡类型, lists_.templates.entries, templateChosen_ ? type - 1 : -1);
}

void PaperArea::ShowPaper() {
    HideEditors();
    FillStandardLists();
    // The default standard decides the grid's layout; choosing it here never asks for
    // parameters, the program is only showing the paper.
    veltora::ChooseDefaultStandard(ws_, ws_.paper.standardScoreForAll, true, Form());
    // Refilled after the default standard is applied, because whether the layout is per-question
    // follows from it, and the shares follow that layout.
    model_->Refill();
    shares_->SetShares(Grid::ColumnShares(model_->PerQuestionLayout()));
    const int type = ws_.paper.answerSheetType;
    const QSignalBlocker quiet(frame_.Comb答题卡类型);
    // No chosen template, or a type beyond the combo's entries, leaves it empty: type 3 with two
    // templates gives -1, type 2 gives index 1.
    frame_.Comb答题卡类型->setCurrentIndex(templateChosen_ && type <= frame_.Comb答题卡类型->count() ? type - 1 : -1);
    ShowInformation();
    ShowCounts();
    ShowDefaultRemark();
}

LangText PaperArea::Lang() const {
    return [this](std::string_view section, std::string_view key) { return ctx_.LangText(section, key); };
}

void PaperArea::FillStandardLists() {
    const LangText lang = Lang();
    const int standard = ws_.paper.standardScoreForAll;
    // Standard 1 is entry 0.
    FillCombo(frame_.Comb评分标准, DefaultStandardList(lang), standard - 1);
    // -1: the per-question selector starts with no entry; LaySelectorOver sets it for the question
    // it opens over.
    FillCombo(frame_.Comb各题评分标准, QuestionStandardList(lang), -1);
    std::vector<std::string> batchEntries;
    // Entry k-1 stands for standard k, which SetStandardForRange reads back as currentIndex() + 1.
    for (int k = 1; k <= kQuestionStandardEntries; ++k) batchEntries.push_back(" " + std::to_string(k));
    // The batch panel keeps the standard the teacher chose for the next range.
    FillCombo(frame_.Combo成批设评分标准, batchEntries, frame_.Combo成批设评分标准->currentIndex());
}

void PaperArea::ShowCounts() {
    // Each label is its language text, a colon and the number; ShowCounts also runs after every
    // typed mark, since the total changes.
    const std::string section(kStandardTextSection);
    frame_.Label总题数->setText(
        ToQString(ctx_.LangText(section, "ShiJuanZongTiShu") + ":" + NumberText(static_cast<double>(ws_.paper.testTotal))));
    frame_.Label试卷总分->setText(
        ToQString(ctx_.LangText(section, "ShiJuanZongFenShu") + ":" + NumberText(PaperTotal(ws_.paper))));
}

void PaperArea::ShowDefaultRemark() {
    // Question 0 stands for the paper's default standard here, as in EditDefaultParameters.
    frame_.Label默认评分标准说明->setText(ToQString(QuestionRemark(ws_.paper, 0, Lang())));
}

// ---- Paper and template lists, file commands -------------------------------------------

void PaperArea::ChoosePaper(int position) {
    std::string messageKey;
    // -1: the paper in the tables was handed over by another program.
    if (position >= 0 && !veltora::ChoosePaper(ws_, ctx_, lists_.papers, position, &messageKey)) {
        ShowLists();
        return;
    }
    const int type = ws_.paper.answerSheetType;
    // A template is chosen only when the paper's 1-based type names an entry of the template list
    // and choosing it succeeds; type 0 or a type past the list leaves templateChosen_ false.
    templateChosen_ = type >= 1 && type <= static_cast<int>(lists_.templates.entries.size()) &&
                      veltora::ChooseAnswerSheetType(ws_, ctx_, lists_.templates, type - 1);
    ShowLists();
    ShowPaper();
    // The read's message, if any, is shown last, after the paper is on screen.
    if (!messageKey.empty()) host_.ShowMessage(MainText(ctx_, messageKey));
}

void PaperArea::OnPaperChosen(int position) {
    // Choosing a paper reads its file over the one being edited: unsaved edits are offered
    // for saving first, as on closing the program.
    if (ws_.paperChanged && host_.AskYesNo(MainText(ctx_, "SHIFOUBAOCUNDAAN"), "")) {
        // The same save command as the save button, and its message is shown before the other
        // paper is read.
        const std::string messageKey = SavePaper(ws_, ctx_, lists_.papers, host_);
        if (!messageKey.empty()) host_.ShowMessage(MainText(ctx_, messageKey));
    }
    ChoosePaper(position);
}

void PaperArea::ChooseAnswerSheetType(int position) {
    templateChosen_ = veltora::ChooseAnswerSheetType(ws_, ctx_, lists_.templates, position);
    // The paper is marked changed whether or not the template could be chosen.
    ws_.paperChanged = true;
}

void PaperArea::RunFileCommand(std::string (*command)(Workspace&, const AppContext&, FileList&, Host&)) {
    // Editors are hidden first, so none stays over a row the command replaces.
    HideEditors();
    const std::string messageKey = command(ws_, ctx_, lists_.papers, host_);
    // Saving under a new name or deleting chooses another entry, which read its file.
    ShowLists();
    ShowPaper();
    if (!messageKey.empty()) host_.ShowMessage(MainText(ctx_, messageKey));
}

void PaperArea::Paste() {
    HideEditors();
    const QString text = QGuiApplication::clipboard()->text();
    // The grid is shown again only when the paste reports a change.
    if (PastePaperQuestions(ws_, ctx_, ToUtf8(text), host_)) ShowPaper();
}

// ---- Question commands ------------------------------------------------------------------

void PaperArea::InsertQuestion() {
    const int row = CurrentRow();
    // With no current cell the column is -1, so it is clamped to 0.
    const int column = std::max(CurrentColumn(), 0);
    const std::string refusal = InsertQuestionAfter(ws_, row);
    if (!refusal.empty()) {
        host_.ShowMessage(MainText(ctx_, refusal));
        return;
    }
    ShowPaper();
    // The new question follows the current one: with question 3 current, question 4 is selected,
    // and model row 3 below is that same question 4, whose cell gets its editor as on a click.
    SelectQuestion(row + 1, column);
    OnGridClicked(model_->index(row, column));
}

void PaperArea::DeleteQuestions() {
    const auto [first, last] = SelectedBlock();
    const std::string refusal = veltora::DeleteQuestions(ws_, first, last);
    if (!refusal.empty()) {
        host_.ShowMessage(MainText(ctx_, refusal));
        return;
    }
    ShowPaper();
    // The selection lands on the first deleted number, clamped to the new total: deleting 9 to 10
    // of 10 selects question 8.
    SelectQuestion(std::min<int>(first, ws_.paper.testTotal), 0);
}

void PaperArea::MoveQuestion(int step) {
    const int column = std::max(CurrentColumn(), 0);
    // Returns the moved question's new number, so the selection follows it in the same column.
    const int row = veltora::MoveQuestion(ws_, CurrentRow(), step);
    ShowPaper();
    SelectQuestion(row, column);
}

void PaperArea::SetMarksForRange() {
    HideEditors();
    // Each box is converted with TextToNumber; checking the range and the mark is left to
    // SetMarksForRange, whose refusal key, if any, is shown.
    const auto number = [](const QLineEdit* box) { return TextToNumber(ToUtf8(box->text())); };
    const std::string refusal = veltora::SetMarksForRange(ws_, number(frame_.Text起始题号),
                                                          number(frame_.Text终止题号), number(frame_.Text分值));
    ShowMessage(kRangeMessageSection, refusal);
    if (refusal.empty()) ShowPaper();
}

void PaperArea::SetStandardForRange() {
    HideEditors();
    const auto number = [](const QLineEdit* box) { return TextToNumber(ToUtf8(box->text())); };
    const std::string refusal =
        veltora::SetStandardForRange(ws_, number(frame_.Text起始题号), number(frame_.Text终止题号),
                                     frame_.Combo成批设评分标准->currentIndex() + 1, Form());
    ShowMessage(kRangeMessageSection, refusal);
    if (refusal.empty()) ShowPaper();
}

// ---- Standards --------------------------------------------------------------------------

void PaperArea::ChooseDefaultStandard(int position) {
    // position + 1 is the 1-based standard; false lets this choice ask for parameters, unlike in
    // ShowPaper. When the command returns false, nothing is marked or refreshed.
    if (!veltora::ChooseDefaultStandard(ws_, position + 1, false, Form())) return;
    // The default standard is kept in the paper file like the questions.
    ws_.paperChanged = true;
    HideEditors();
    // The choice can switch the grid between default and per-question layouts, so model and shares
    // are refilled as in ShowPaper.
    model_->Refill();
    shares_->SetShares(Grid::ColumnShares(model_->PerQuestionLayout()));
    ShowDefaultRemark();
}

void PaperArea::EditDefaultParameters() {
    const int standard = frame_.Comb评分标准->currentIndex() + 1;
    // Only standards 5 and above have parameters, and they are edited here only while the paper
    // does not use per-question standards; otherwise clicking the label does nothing.
    if (standard < 5 || ws_.paper.usePerQuestionStandards) return;
    if (!EditParameters(ws_, standard, 0, Form())) return;
    ws_.paperChanged = true;
    ShowDefaultRemark();
}

void PaperArea::ChooseQuestionStandard(int position) {
    const int row = selectorRow_;
    // The selector is only ever opened for the question it lies over.
    if (!veltora::ChooseQuestionStandard(ws_, row, position + 1, true, Form())) return;
    model_->RowChanged(row);
}

// ---- The grid and its editors ----------------------------------------------------------

int PaperArea::CurrentRow() const {
    const QModelIndex current = frame_.Grid试卷->currentIndex();
    // 1-based question number, or 0 without a current cell; CurrentColumn then gives -1, which
    // callers clamp.
    return current.isValid() ? current.row() + 1 : 0;
}

int PaperArea::CurrentColumn() const { return frame_.Grid试卷->currentIndex().column(); }

std::pair<int, int> PaperArea::SelectedBlock() const {
    const int current = CurrentRow();
    int first = current;
    int last = current;
    for (const QItemSelectionRange& range : frame_.Grid试卷->selectionModel()->selection()) {
        // Only the selection range holding the current question widens the block; with current
        // question 5 inside model rows 2 to 6 the result is {3, 7}. With no current question the
        // result is {0, 0}.
        if (current == 0 || range.top() + 1 > current || range.bottom() + 1 < current) continue;
        first = std::min(first, range.top() + 1);
        last = std::max(last, range.bottom() + 1);
    }
    return {first, last};
}

bool PaperArea::SeveralRowsSelected() const {
    const auto [first, last] = SelectedBlock();
    return last > first;
}

void PaperArea::SelectQuestion(int row, int column) {
    // Numbers outside 1 to the row count are ignored, and the column is clamped to the model's
    // last column.
    if (row < 1 || row > model_->rowCount()) return;
    const QModelIndex cell = model_->index(row - 1, std::min(column, model_->columnCount() - 1));
    frame_.Grid试卷->scrollTo(cell);
    // Setting the current index runs OnCurrentChanged, which moves the highlight.
    frame_.Grid试卷->setCurrentIndex(cell);
}

void PaperArea::OnCurrentChanged(const QModelIndex& current) {
    const int column = current.column();
    // The text editor stays only on columns after 0 and before kStandardColumn.
    if (!current.isValid() || column == 0 || column >= Grid::kStandardColumn) frame_.Text试卷->hide();
    // 0 clears the highlight when there is no current cell.
    model_->Highlight(current.isValid() ? current.row() + 1 : 0);
}

void PaperArea::OnGridClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    // Each column opens its own editor and hides the others; column 0 and any other column hide
    // all editors and give the keys back to the grid.
    switch (index.column()) {
    case Grid::kAnswerColumn:
    case Grid::kMarkColumn:
        frame_.Comb各题评分标准->hide();
        LayEditorOverCell(frame_.Grid试卷, frame_.Text试卷, index);
        return;
    case Grid::kStandardColumn:
        frame_.Text试卷->hide();
        LaySelectorOver(index);
        return;
    case Grid::kRemarkColumn:
        HideEditors();
        EditRemarkParameters(index);
        return;
    default:
        HideEditors();
        frame_.Grid试卷->setFocus();
    }
}

void PaperArea::LaySelectorOver(const QModelIndex& index) {
    QComboBox* selector = frame_.Comb各题评分标准;
    const QRect cell = frame_.Grid试卷->visualRect(index);
    // At least the combo's own height, so its text is not cut in a short row.
    selector->setGeometry(cell.x(), cell.y(), cell.width(), std::max(cell.height(), selector->sizeHint().height()));
    selectorRow_ = index.row() + 1;
    const QSignalBlocker quiet(selector);
    // scoringStandard is indexed by the 1-based question number and holds 1-based standards, so
    // standard k shows as index k-1.
    selector->setCurrentIndex(ws_.paper.scoringStandard[static_cast<std::size_t>(selectorRow_)] - 1);
    selector->show();
    selector->raise();
    // Focus goes to the selector so its arrow keys reach eventFilter.
    selector->setFocus(Qt::OtherFocusReason);
}

void PaperArea::EditRemarkParameters(const QModelIndex& index) {
    const int row = index.row() + 1;
    // Same 1-based indexing as in LaySelectorOver.
    const int standard = ws_.paper.scoringStandard[static_cast<std::size_t>(row)];
    // Standards 1 to 4 take no parameters.
    if (standard < 5) return;
    if (EditParameters(ws_, standard, row, Form())) ws_.paperChanged = true;
    // Redrawn and reselected even when nothing was saved, which puts the current cell back on
    // column 0 of that question.
    model_->RowChanged(row);
    SelectQuestion(row, 0);
}

void PaperArea::HideEditors() {
    frame_.Text试卷->hide();
    frame_.Comb各题评分标准->hide();
    frame_.Text试卷信息->hide();
}

void PaperArea::OnEditorTextEdited(const QString& text) {
    QLineEdit* editor = frame_.Text试卷;
    // Typed letters are shown in upper case; the caret is put back because setText moves it to the
    // end.
    if (const QString upper = text.toUpper(); upper != text) {
        const int caret = editor->cursorPosition();
        editor->setText(upper);
        editor->setCursorPosition(caret);
    }
    const int row = CurrentRow();
    const std::string typed = ToUtf8(editor->text());
    switch (CurrentColumn()) {
    case Grid::kAnswerColumn:
        // Each keystroke goes straight into the workspace; first and last are both `row`, so only
        // the current question gets the answer.
        SetTypedAnswer(ws_, row, row, typed);
        break;
    case Grid::kMarkColumn:
        SetTypedMark(ws_, row, typed);
        ShowCounts();
        break;
    // Other columns have nothing typed into the workspace and no row to redraw.
    default:
        return;
    }
    model_->RowChanged(row);
}

void PaperArea::OnEditorKeyReleased() {
    if (CurrentColumn() != Grid::kAnswerColumn) return;
    // One answer typed over a block of questions is the answer of each of them.
    const auto [first, last] = SelectedBlock();
    if (!SetTypedAnswer(ws_, first, last, ToUtf8(frame_.Text试卷->text()))) return;
    for (int row = first; row <= last; ++row) model_->RowChanged(row);
}

void PaperArea::MoveEditorTo(int row, int column) {
    // Selecting runs OnCurrentChanged first, which hides the text editor when the target column
    // has none.
    SelectQuestion(row, column);
    const QModelIndex current = frame_.Grid试卷->currentIndex();
    if (column == Grid::kStandardColumn) {
        OnGridClicked(current);
    } else if (column == 0) {
        HideEditors();
        frame_.Grid试卷->setFocus();
    } else {
        LayEditorOverCell(frame_.Grid试卷, frame_.Text试卷, current);
    }
}

// Returns true for a key it has handled, so eventFilter keeps it from the line editor; false lets
// the editor handle it.
bool PaperArea::OnEditorKeyPressed(int key) {
    const int row = CurrentRow();
    const int column = CurrentColumn();
    switch (key) {
    case Qt::Key_Delete:
        // With a single question Delete stays an editing key in the text.
        if (!SeveralRowsSelected()) return false;
        DeleteQuestions();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        HideEditors();
        ScrollByPage(frame_.Grid试卷, key == Qt::Key_PageUp ? -kPageRows : kPageRows);
        frame_.Grid试卷->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Enter moves down like the Down key; nothing moves past the last question or above the
        // first.
        if (row < model_->rowCount()) MoveEditorTo(row + 1, column);
        return true;
    case Qt::Key_Up:
        if (row > 1) MoveEditorTo(row - 1, column);
        return true;
    case Qt::Key_Left:
        if (column > 0) MoveEditorTo(row, column - 1);
        return true;
    case Qt::Key_Right:
        // Only the standard follows the mark: the remark opens its window by a click.
        if (column + 1 <= std::min(model_->columnCount() - 1, int{Grid::kStandardColumn})) MoveEditorTo(row, column + 1);
        return true;
    default:
        return false;
    }
}

// ---- The information grid --------------------------------------------------------------

void PaperArea::ShowInformation() {
    QTableWidget* grid = frame_.Grid试卷信息;
    frame_.Text试卷信息->hide();
    // The item column is laid out when the window loads; the values follow the paper.
    for (int row = 1; row <= std::min(grid->rowCount(), kInfoRows); ++row) {
        auto* value = new QTableWidgetItem(ToQString(PaperInfoText(ws_.paper, row)));
        // Enabled and selectable but not editable, so every edit goes through `Text试卷信息`.
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row - 1, 1, value);
    }
}

void PaperArea::OnInformationClicked(int row, int column) {
    QLineEdit* editor = frame_.Text试卷信息;
    // Only the value column (1) is edited; a click anywhere else hides the editor.
    if (column != 1) {
        editor->hide();
        return;
    }
    QTableWidget* grid = frame_.Grid试卷信息;
    // 1-based, like the row numbers PaperInfoText and SetPaperInfo take.
    informationRow_ = row + 1;
    LayEditorOverCell(grid, editor, grid->model()->index(row, column));
}

void PaperArea::OnInformationEdited(const QString& text) {
    const PaperInfoEdit edit = SetPaperInfo(ws_, informationRow_, ToUtf8(text));
    // The cell is updated only if ShowInformation filled it; the editor's text is replaced only
    // when SetPaperInfo returns one, so typing is otherwise left as it is.
    if (QTableWidgetItem* value = frame_.Grid试卷信息->item(informationRow_ - 1, 1)) value->setText(ToQString(edit.cellText));
    if (edit.editorText) frame_.Text试卷信息->setText(ToQString(*edit.editorText));
}

bool PaperArea::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == frame_.Text试卷 || watched == frame_.Text试卷信息) {
        if (type == QEvent::FocusIn) {
            // Focus by a click selects the whole text too, once the click has placed the caret.
            auto* editor = static_cast<QLineEdit*>(watched);
            QMetaObject::invokeMethod(editor, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    if (watched == frame_.Text试卷) {
        // A key OnEditorKeyPressed handles never reaches the line editor; every release goes to
        // OnEditorKeyReleased, which fills a selected block.
        if (type == QEvent::KeyPress && OnEditorKeyPressed(static_cast<QKeyEvent*>(event)->key())) return true;
        if (type == QEvent::KeyRelease) OnEditorKeyReleased();
    } else if (watched == frame_.Grid试卷 && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A selected block goes with Delete also while the grid itself has the keys.
        if (key == Qt::Key_Delete && SeveralRowsSelected()) {
            DeleteQuestions();
            return true;
        }
        // Page keys (and wheel notches, which arrive as page keys) scroll as in the editor.
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) return OnEditorKeyPressed(key);
    } else if (watched == frame_.Comb各题评分标准 && type == QEvent::KeyPress) {
        // Arrow keys open the list instead of stepping through the standards, so that
        // reaching standard 8 does not open the parameter window of 5, 6 and 7 on the way.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            frame_.Comb各题评分标准->showPopup();
            return true;
        }
    } else if (watched == frame_.Label默认评分标准说明 && type == QEvent::MouseButtonRelease) {
        // The click is handled here even when EditDefaultParameters returns without opening
        // anything.
        EditDefaultParameters();
        return true;
    }
    // Every other event goes on as usual.
    return QObject::eventFilter(watched, event);
}

}  // namespace veltora
