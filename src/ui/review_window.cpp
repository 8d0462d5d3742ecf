/*
 * Drives the review dialog, with the sheet list on the left and, on the right, the current item's
 * option crops, reading, key, margin, correction box and the whole sheet marked up. Rebuild turns
 * the model's sheets into a flat list of items, and ShowItem, Next, Back and Confirm move through
 * that list by index. Option buttons and crops are made anew for each item and sized by FitCrops.
 * Missing margins are measured on a jthread that reports back through queued calls, after which
 * the list is rebuilt around the item on show.
 */
#include "ui/review_window.h"

#include <QHeaderView>
#include <QShortcut>

#include "app/app_context.h"
#include "app/trim_spaces.h"
#include "ui/list_grid.h"
#include "ui/make_child.h"
#include "ui/qt_text.h"
#include "ui/review_crops.h"
#include "ui/review_sheets_model.h"
#include "workflow/review_keys.h"

namespace veltora {

namespace {

// The crops' height on screen: large enough to judge a faint or partial mark, small enough
// for a row of options to fit beside the list.
constexpr int kMinCropHeight = 48;
constexpr int kMaxCropHeight = 128;

}  // namespace

ReviewWindow::ReviewWindow(Workspace& ws, const MarkingState& marking, const AppContext& ctx, QWidget* parent)
    : QDialog(parent), ws_(ws), marking_(marking), ctx_(ctx), sheets_(new ReviewSheetsModel(ws, ctx, this)) {
    setObjectName(QStringLiteral("frm存疑复核"));
    setWindowTitle(Text(kReviewCommandKey));
    Grid存疑答题卡 = MakeChild<QTableView>(this, QStringLiteral("Grid存疑答题卡"));
    SetUpListGrid(Grid存疑答题卡);
    Grid存疑答题卡->setAccessibleName(Text(kReviewCommandKey));
    Grid存疑答题卡->setModel(sheets_);
    Grid存疑答题卡->horizontalHeader()->setStretchLastSection(false);
    Grid存疑答题卡->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Lab存疑题目 = MakeChild<QLabel>(this, QStringLiteral("Lab存疑题目"));
    QFont heading = Lab存疑题目->font();
    heading.setBold(true);
    Lab存疑题目->setFont(heading);
    Lab存疑题目->setWordWrap(true);  // a long file name or reason must not widen the window
    Frame选项 = MakeChild<QWidget>(this, QStringLiteral("Frame选项"));
    Frame选项->setMinimumHeight(kMinCropHeight + 40);
    // The crops fit the width the layout gives; their own width must not widen the window.
    Frame选项->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Frame选项->setAccessibleName(Text(kReviewCorrectKey));
    auto* optionRow = MakeLayout<QHBoxLayout>(Frame选项);
    optionRow->setContentsMargins(0, 0, 0, 0);
    optionRow->setAlignment(Qt::AlignLeft);
    Lab识别答案 = MakeChild<QLabel>(this, QStringLiteral("Lab识别答案"));
    Lab标准答案 = MakeChild<QLabel>(this, QStringLiteral("Lab标准答案"));
    Lab判读余量 = MakeChild<QLabel>(this, QStringLiteral("Lab判读余量"));
    Text更正答案 = MakeChild<QLineEdit>(this, QStringLiteral("Text更正答案"));
    Text更正答案->setAccessibleName(Text(kReviewCorrectKey));
    Text更正答案->setMaxLength(16);
    Cmd上一个 = MakeChild<QPushButton>(this, QStringLiteral("Cmd上一个"), Text(kReviewBackKey));
    Cmd确认 = MakeChild<QPushButton>(this, QStringLiteral("Cmd确认"), Text(kReviewAcceptKey));
    Cmd下一个 = MakeChild<QPushButton>(this, QStringLiteral("Cmd下一个"), Text(kReviewNextKey));
    // Enter in the correction box presses this button, so a reading can be accepted without the
    // mouse.
    Cmd确认->setDefault(true);
    Lab按键说明 = MakeChild<QLabel>(this, QStringLiteral("Lab按键说明"), Text(kReviewKeysHelpKey));
    Lab按键说明->setWordWrap(true);
    Lab重新阅卷说明 = MakeChild<QLabel>(this, QStringLiteral("Lab重新阅卷说明"), Text(kReviewRemarkNoteKey));
    Lab重新阅卷说明->setWordWrap(true);
    Picture复核答题卡 = MakeChild<SheetView>(this, QStringLiteral("Picture复核答题卡"));
    Picture复核答题卡->setAccessibleName(ToQString(ctx.LangText("main", "XIANSHISHIBIEJIEGUO")));
    Picture复核答题卡->setMinimumHeight(120);
    Lab重测余量 = MakeChild<QLabel>(this, QStringLiteral("Lab重测余量"), Text(kReviewMeasuringKey));
    Lab重测余量->setWordWrap(true);
    Bar重测余量 = MakeChild<QProgressBar>(this, QStringLiteral("Bar重测余量"));
    Bar重测余量->setAccessibleName(Text(kReviewMeasuringKey));
    Bar重测余量->setFormat(QStringLiteral("%v/%m"));
    for (QLabel* label : {Lab存疑题目, Lab识别答案, Lab标准答案, Lab判读余量, Lab按键说明, Lab重新阅卷说明, Lab重测余量})
        label->setTextInteractionFlags(Qt::NoTextInteraction);

    auto* layout = MakeLayout<QHBoxLayout>(this);
    layout->addWidget(Grid存疑答题卡, 3);
    auto* item = MakeNestedLayout<QVBoxLayout>(layout);
    // The list takes three parts of the width and the right-hand column two. setStretch addresses
    // the nested layout as item 1.
    layout->setStretch(1, 2);
    item->addWidget(Lab存疑题目);
    item->addWidget(Frame选项);
    for (QLabel* label : {Lab识别答案, Lab标准答案, Lab判读余量}) item->addWidget(label);
    item->addWidget(Text更正答案);
    auto* buttons = MakeNestedLayout<QHBoxLayout>(item);
    for (QPushButton* button : {Cmd上一个, Cmd确认, Cmd下一个}) buttons->addWidget(button);
    item->addWidget(Lab按键说明);
    item->addWidget(Picture复核答题卡, 1);
    item->addWidget(Lab重测余量);
    item->addWidget(Bar重测余量);
    item->addWidget(Lab重新阅卷说明);

    connect(Cmd确认, &QPushButton::clicked, this, &ReviewWindow::Confirm);
    connect(Cmd下一个, &QPushButton::clicked, this, &ReviewWindow::Next);
    connect(Cmd上一个, &QPushButton::clicked, this, &ReviewWindow::Back);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, &ReviewWindow::Next);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, &ReviewWindow::Back);
    // Clicking a row shows the first item of that sheet. Items are built in sheet order, so the
    // loop reaches that sheet's first doubtful item first.
    connect(Grid存疑答题卡, &QTableView::clicked, this, [this](const QModelIndex& index) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].sheet == static_cast<std::size_t>(index.row())) return ShowItem(static_cast<int>(i));
        // A sheet with nothing doubtful has no item: the list goes on marking the one on show.
        if (current_ >= 0) Grid存疑答题卡->selectRow(static_cast<int>(items_[static_cast<std::size_t>(current_)].sheet));
        else Grid存疑答题卡->clearSelection();
    });
    // Most of the main window: the crops grow with the room.
    const QSize room = parent != nullptr ? parent->window()->size() * 0.85 : QSize();
    resize(room.expandedTo(QSize(1000, 560)));
    // Items must exist before the first is shown. The worker starts last, so its results rebuild a
    // list that is already on screen.
    Rebuild();
    ShowItem(items_.empty() ? -1 : 0);
    MeasureMissingMargins();
}

// The flag is raised before the members go, so the measuring loop that was handed it can see the
// request. The jthread, declared last and so destroyed first, then joins the worker.
ReviewWindow::~ReviewWindow() { stopMeasuring_ = true; }

// PlanMarginMeasure picks the sheets lacking margins. When there are none, the label and bar stay
// hidden and no thread starts.
void ReviewWindow::MeasureMissingMargins() {
    MarginJob job = PlanMarginMeasure(ws_, marking_);
    const int total = static_cast<int>(job.sheets.size());
    Lab重测余量->setVisible(total > 0);
    Bar重测余量->setVisible(total > 0);
    if (total == 0) return;
    Bar重测余量->setRange(0, total);
    Bar重测余量->setValue(0);
    // The worker owns its job. It touches no widget itself and posts both progress and results to
    // the window thread with queued calls.
    measuring_ = std::jthread([this, job = std::move(job)]() mutable {
        const auto progress = [this](int done) {
            QMetaObject::invokeMethod(this, [this, done] { Bar重测余量->setValue(done); }, Qt::QueuedConnection);
        };
        std::vector<MeasuredSheet> measured = MeasureMarginsAgain(job, stopMeasuring_, progress);
        QMetaObject::invokeMethod(this, [this, measured = std::move(measured)] { FinishMeasuring(measured); },
                                  Qt::QueuedConnection);
    });
}

void ReviewWindow::FinishMeasuring(const std::vector<MeasuredSheet>& measured) {
    // The worker posted this call as its last step, so joining only waits for the thread to end.
    // After that, Measuring returns false.
    measuring_.join();
    Lab重测余量->hide();
    Bar重测余量->hide();
    StoreMargins(ws_, measured);
    // The item on show stays on show with what the teacher typed; the newly doubtful ones
    // join the list around it.
    const bool showing = current_ >= 0 && current_ < ItemCount();
    // The item is remembered as its (entry, question) pair, e.g. (7, 12), because Rebuild can move
    // it to another index. If no match is found, the first item is shown, and the typed text comes
    // back only when the same question does.
    const std::pair<int, int> shown = showing ? ItemQuestion(items_[static_cast<std::size_t>(current_)]) : std::pair{0, 0};
    const QString typed = Text更正答案->text();
    Rebuild();
    int index = items_.empty() ? -1 : 0;
    for (std::size_t i = 0; showing && i < items_.size(); ++i)
        if (ItemQuestion(items_[i]) == shown) index = static_cast<int>(i);
    ShowItem(index);
    if (showing && index >= 0 && ItemQuestion(items_[static_cast<std::size_t>(index)]) == shown) {
        Text更正答案->setText(typed);
        Text更正答案->selectAll();
    }
}

std::pair<int, int> ReviewWindow::ItemQuestion(const Item& item) const {
    const ReviewSheet& sheet = sheets_->Sheets()[item.sheet];
    return {sheet.entry, item.question < 0 ? 0 : sheet.questions[static_cast<std::size_t>(item.question)].question};
}

QString ReviewWindow::Text(std::string_view key) const { return ToQString(ctx_.LangText("main", key)); }

void ReviewWindow::Rebuild() {
    sheets_->Show(BuildReview(ws_));
    // The file name and the number whole; what is doubtful takes the rest.
    for (const int column : {0, 1, 3}) Grid存疑答题卡->resizeColumnToContents(column);
    // In a 1000-pixel-wide window the file name column is capped at 200 pixels.
    const int widest = width() / 5;
    if (Grid存疑答题卡->columnWidth(0) > widest) Grid存疑答题卡->setColumnWidth(0, widest);
    items_.clear();
    const std::vector<ReviewSheet>& sheets = sheets_->Sheets();
    // A sheet with doubtful questions gives one item per question. A sheet doubtful only as a
    // whole gives one item with question -1. Any other sheet gives no item, though it stays in the
    // list.
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (sheets[s].questions.empty() && sheets[s].Doubtful()) items_.push_back({s, -1});
        for (std::size_t q = 0; q < sheets[s].questions.size(); ++q) items_.push_back({s, static_cast<int>(q)});
    }
}

void ReviewWindow::Next() {
    if (current_ + 1 < ItemCount()) ShowItem(current_ + 1);
}

void ReviewWindow::Back() {
    if (current_ > 0) ShowItem(current_ - 1);
}

void ReviewWindow::ShowItem(int index) {
    current_ = index;
    const bool any = index >= 0 && index < ItemCount();
    // The box and Confirm start disabled, and each path below enables what it needs, so an empty
    // list leaves both off.
    for (QWidget* control : {static_cast<QWidget*>(Text更正答案), static_cast<QWidget*>(Cmd确认)}) control->setEnabled(false);
    Cmd上一个->setEnabled(any && index > 0);
    Cmd下一个->setEnabled(any && index + 1 < ItemCount());
    if (!any) {
        current_ = -1;
        Lab存疑题目->setText(Text(kReviewNothingKey));
        for (QLabel* label : {Lab识别答案, Lab标准答案, Lab判读余量}) label->clear();
        Text更正答案->clear();
        ShowCrops({}, -1);
        return;
    }
    const Item item = items_[static_cast<std::size_t>(index)];
    const ReviewSheet& sheet = sheets_->Sheets()[item.sheet];
    Grid存疑答题卡->selectRow(static_cast<int>(item.sheet));
    // The heading takes the file name from the model's first column, without its folder.
    const QString file = sheets_->data(sheets_->index(static_cast<int>(item.sheet), 0), Qt::DisplayRole).toString();
    if (item.question < 0) {
        Lab存疑题目->setText(QStringLiteral("%1  %2   (%3/%4)").arg(file, sheets_->DoubtText(sheet)).arg(index + 1).arg(ItemCount()));
        for (QLabel* label : {Lab识别答案, Lab标准答案, Lab判读余量}) label->clear();
        Text更正答案->clear();
        ShowCrops(sheet, -1);
        // Nothing to settle on the sheet as a whole: Enter takes the teacher on.
        Cmd确认->setEnabled(true);
        Cmd确认->setFocus();
        return;
    }
    const ReviewQuestion& q = sheet.questions[static_cast<std::size_t>(item.question)];
    Lab存疑题目->setText(QStringLiteral("%1  %2 %3   (%4/%5)")
                             .arg(file, Text("TIHAO"), QString::number(q.question))
                             .arg(index + 1)
                             .arg(ItemCount()));
    Lab识别答案->setText(Text(kReviewReadKey) + QStringLiteral(": ") + ToQString(q.read) +
                         (q.severalForOneLetterKey ? QStringLiteral("  (") + Text(kReviewSeveralKey) + QStringLiteral(")") : QString()));
    Lab标准答案->setText(Text(kReviewKeyKey) + QStringLiteral(": ") + ToQString(q.key));
    Lab判读余量->setText(Text(kReviewMarginKey) + QStringLiteral(": ") +
                         (q.margin == kNotMeasured ? QStringLiteral("-") : QString::number(static_cast<double>(q.margin), 'f', 3)));
    // The box starts with the reading, fully selected, so typing replaces it and Enter accepts it
    // as read.
    Text更正答案->setText(ToQString(q.read));
    Text更正答案->setEnabled(true);
    Cmd确认->setEnabled(true);
    ShowCrops(sheet, q.question);
    Text更正答案->setFocus();
    Text更正答案->selectAll();
}

void ReviewWindow::ShowCrops(const ReviewSheet& sheet, int question) {
    // deleteLater removes the old buttons once control returns to the event loop, while options_
    // forgets them at once.
    for (QToolButton* button : options_) button->deleteLater();
    options_.clear();
    crops_.clear();
    ShowSheet(sheet.entry);
    // A whole-sheet item and the empty panel both pass -1, so only the sheet picture changes.
    if (question < 1) return;
    const std::vector<CellAddress> cells = QuestionCells(ws_.templ, question);
    const ItemLayout& layout = ws_.templ.questions[static_cast<std::size_t>(question)];
    // The option texts come from the question's return set, and texts[k] names the option whose
    // cell is cells[k].
    const auto& texts = ws_.templ.returnTable[static_cast<std::size_t>(layout.returnSet)];
    const std::string answer = ws_.Answer(question, sheet.entry);
    // Cell 0 is the reference cell before the first option; the buttons are the options.
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const QString letter = ToQString(TrimSpaces(texts[k]));
        auto* button = MakeChild<QToolButton>(Frame选项, QStringLiteral("Cmd选项%1").arg(k));
        button->setText(letter);
        button->setAccessibleName(letter);
        button->setCheckable(true);
        // std::string::find matches an empty string at position 0, so an empty option text is kept
        // unchecked explicitly.
        button->setChecked(answer.find(ToUtf8(letter)) != std::string::npos && !letter.isEmpty());
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Without a located sheet no crops are made, and FitCrops then leaves the buttons as plain
        // text because the two counts differ.
        if (located_) {
            const Recogniser& r = located_->recogniser;
            crops_.push_back(CellCrop(located_->image, r.Centres().At(cells[k].column, cells[k].row), r.CellWidth(),
                                      r.CellHeight()));
        } else {
            button->setToolTip(Text(kReviewNoImageKey));
        }
        // The connection is made after setChecked, so setting the initial state does not rewrite
        // the correction box.
        connect(button, &QToolButton::toggled, this, &ReviewWindow::OnOptionToggled);
        Frame选项->layout()->addWidget(button);
        button->show();
        options_.push_back(button);
    }
    FitCrops();
}

void ReviewWindow::ShowSheet(int entry) {
    // The located sheet is kept per entry, so the questions of one sheet share one LocateSheet
    // call. A failed locate shows an empty image with no overlay.
    if (entry == locatedEntry_) return;
    located_ = LocateSheet(ws_, marking_, entry);
    locatedEntry_ = entry;
    Picture复核答题卡->ShowImage(located_ ? located_->image : Raster{});
    if (located_) Picture复核答题卡->ShowOverlay(BuildSheetOverlay(located_->recogniser, ws_.templ, ScoredKeys(ws_)));
}

void ReviewWindow::FitCrops() {
    if (crops_.size() != options_.size() || crops_.empty()) return;
    // Each button frames its crop with a few pixels and the layout spaces them.
    constexpr int kButtonMargin = 16;
    // For a 600-pixel frame and four crops the room is 150 - 16 = 134. A 20 x 30 crop (aspect 1.5)
    // then gives 201, which is clamped to 128.
    const double room = static_cast<double>(Frame选项->contentsRect().width()) / static_cast<double>(crops_.size()) - kButtonMargin;
    const QImage& first = crops_.front();
    const double aspect = first.width() > 0 ? static_cast<double>(first.height()) / first.width() : 1;
    const int height = std::clamp(static_cast<int>(room * aspect), kMinCropHeight, kMaxCropHeight);
    Frame选项->setMinimumHeight(height + 40);
    for (std::size_t k = 0; k < crops_.size(); ++k) {
        // All crops share one height, taken from the first crop's aspect. scaledToHeight keeps
        // each crop's own proportions.
        const QPixmap picture = QPixmap::fromImage(crops_[k].scaledToHeight(height, Qt::SmoothTransformation));
        options_[k]->setIcon(QIcon(picture));
        options_[k]->setIconSize(picture.size());
    }
}

void ReviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitCrops();
}

void ReviewWindow::OnOptionToggled() {
    // Letters join in option order, whatever order they were clicked in, so A and C give "AC".
    QString letters;
    for (QToolButton* button : options_)
        if (button->isChecked()) letters += button->text();
    Text更正答案->setText(letters);
}

void ReviewWindow::Confirm() {
    if (current_ < 0 || current_ >= ItemCount()) return;
    const Item item = items_[static_cast<std::size_t>(current_)];
    // A whole-sheet item has nothing to settle, so Confirm just moves on.
    if (item.question < 0) return Next();
    const ReviewSheet& sheet = sheets_->Sheets()[item.sheet];
    // Entry and question are copied now because Rebuild replaces the model's sheets, which the
    // reference points into.
    const int entry = sheet.entry;
    const int question = sheet.questions[static_cast<std::size_t>(item.question)].question;
    const std::optional<std::string> answer = AnswerFromLetters(ws_.templ, question, ToUtf8(Text更正答案->text()));
    // Text that names no valid set of options, or an answer SettleAnswer refuses, keeps the item
    // on show with a notice in the margin label.
    if (!answer || !SettleAnswer(ws_, entry, question, *answer)) {
        Lab判读余量->setText(Text(kReviewNotAnOptionKey));
        Text更正答案->setFocus();
        Text更正答案->selectAll();
        return;
    }
    emit AnswerSettled(entry);
    const int next = current_;
    Rebuild();
    // The same position is kept, clamped to the new end. Current 2 with two items left shows item
    // 1, and no items left gives -1 and the empty panel.
    ShowItem(std::min(next, ItemCount() - 1));
}

}  // namespace veltora
