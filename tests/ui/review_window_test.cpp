// The review of doubtful readings driven as a teacher drives it: a sheet read with two
// options where the key has one is listed first, the teacher types the right answer and
// presses Enter, and the score, the marking list and the saved score set show it.
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "files/score_set_file.h"
#include "recognition/image_file.h"
#include "reports/qt/qimage_raster.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/marking_area.h"
#include "ui/marking_frame.h"
#include "ui/marking_list_model.h"
#include "ui/qt_text.h"
#include "reports/qt/sheet_renderer.h"
#include "scoring/score_sheet.h"
#include "ui/review_sheets_model.h"
#include "ui/review_window.h"
#include "drawn_sheet.h"
#include "ui_test_support.h"
#include "workflow/review_corrections.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

class ReviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.ApplyLanguage();
        ASSERT_NO_FATAL_FAILURE(test::OpenMarkingArea(window_));
        key_ = Ws().paper.correctAnswer[1];
        ASSERT_EQ(key_.size(), 1u);
        wrong_ = key_ == "A" ? "B" : "A";
        read_ = std::min(key_, wrong_) + std::max(key_, wrong_);  // the options in their order
        // Sheet 2 holds the key and a second option on question 1: doubtful, and scored 0.
        const std::pair<const char*, std::string> sheets[] = {{"20250301", key_}, {"20250302", key_ + wrong_}};
        fs::create_directories(folder_);
        for (const auto& [number, answer] : sheets)
            ASSERT_TRUE(SaveBmp(ToRaster(test::DrawnSheet(context_, number, answer)), folder_ / (std::string(number) + ".bmp")));
        test::ModalDriver driver;
        test::AnswerFolderDialog(driver, folder_);
        window_.Frame3->Cmd打开答题卡文件夹成批阅卷->click();
        if (auto* tip = window_.findChild<QWidget*>(QStringLiteral("FormTiShi"))) tip->close();
        ASSERT_EQ(Ws().MarkCount(), 2);
    }

    Workspace& Ws() { return window_.Tables(); }
    int EntryOf(const std::string& number) {
        for (int e = 1; e <= Ws().MarkCount(); ++e)
            if (Ws().Rec(e, kRecExamineeNo) == number) return e;
        return 0;
    }
    QString ScoreCell(int entry) {
        MarkingListModel& list = window_.MarkingCommands().ListModel();
        return list.index(list.RowOfEntry(entry) - 1, 3).data().toString();
    }

    test::TempHome home_;
    fs::path folder_ = home_ / "class";
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
    std::string key_, wrong_, read_;
};

TEST_F(ReviewWindowTest, CorrectingADoubtfulAnswerRescoresTheSheetAndTravelsWithTheScoreSet) {
    const int entry = EntryOf("20250302");
    ASSERT_GT(entry, 0);
    const QString scoreBefore = ScoreCell(entry);

    QPushButton* open = window_.Frame3->Cmd存疑复核;
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(open->text().isEmpty());
    open->click();
    auto* review = window_.findChild<ReviewWindow*>(QStringLiteral("frm存疑复核"));
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));

    // The doubtful sheet comes first, on question 1, with one crop per option.
    ASSERT_GE(review->ItemCount(), 1);
    EXPECT_EQ(review->CurrentItem(), 0);
    EXPECT_EQ(review->Grid存疑答题卡->model()->index(0, 1).data().toString(), QStringLiteral("20250302"));
    EXPECT_TRUE(review->Lab识别答案->text().contains(ToQString(read_)));
    ASSERT_EQ(review->OptionButtons().size(), 4u);
    for (QToolButton* option : review->OptionButtons()) {
        EXPECT_TRUE(option->isVisible());
        EXPECT_FALSE(option->icon().isNull()) << "no crop for " << option->text().toStdString();
    }
    EXPECT_EQ(review->Text更正答案->text(), ToQString(read_));

    // Clicking the wrong option off leaves the key in the box; Enter settles it.
    for (QToolButton* option : review->OptionButtons())
        if (option->text() == ToQString(wrong_)) option->click();
    EXPECT_EQ(review->Text更正答案->text(), ToQString(key_));
    QTest::keyClick(review->Text更正答案, Qt::Key_Return);

    EXPECT_EQ(Ws().Answer(1, entry), key_);
    EXPECT_EQ(Ws().Rec(entry, kRecCorrections), "1:" + read_ + ">" + key_);
    const double points = Ws().paper.mark[1];
    EXPECT_EQ(ScoreCell(entry).trimmed().toDouble(), scoreBefore.trimmed().toDouble() + points);
    EXPECT_TRUE(Ws().scoresChanged);
    review->close();

    ASSERT_TRUE(WriteScoreSet(Ws(), context_.Path(kScoreFolder), "reviewed"));
    Workspace reopened;
    ReadScoreSet(reopened, context_.Path(kScoreFolder), "reviewed");
    ASSERT_EQ(reopened.MarkCount(), 2);
    EXPECT_EQ(reopened.Answer(1, entry), key_);
    EXPECT_EQ(ReadVerdicts(reopened.Rec(entry, kRecCorrections)), (std::vector<AnswerVerdict>{{1, read_, key_}}));
    EXPECT_EQ(reopened.Rec(entry, kRecScore), Ws().Rec(entry, kRecScore));
}

TEST_F(ReviewWindowTest, MarkingTheSheetAgainReplacesItsCorrections) {
    const int entry = EntryOf("20250302");
    ASSERT_TRUE(SettleAnswer(Ws(), entry, 1, key_));
    MarkingArea& area = window_.MarkingCommands();
    area.SelectRow(window_.MarkingCommands().ListModel().RowOfEntry(entry));
    window_.Frame3->Cmd单张阅卷->click();
    if (auto* tip = window_.findChild<QWidget*>(QStringLiteral("FormTiShi"))) tip->close();
    EXPECT_EQ(Ws().Answer(1, entry), read_);
    EXPECT_EQ(Ws().Rec(entry, kRecCorrections), "");
}

// A score set keeps no margins: opened again, the review measures them from the images on a
// worker, showing its progress, and a narrowly read answer joins the list; a sheet whose
// image is gone keeps its rule-based doubt.
TEST_F(ReviewWindowTest, AReopenedScoreSetHasItsMarginsMeasuredAgainFromTheImages) {
    ASSERT_TRUE(WriteScoreSet(Ws(), context_.Path(kScoreFolder), "reopened"));
    ReadScoreSet(Ws(), context_.Path(kScoreFolder), "reopened");
    ASSERT_EQ(Ws().MarkCount(), 2);
    for (int e = 1; e <= Ws().MarkCount(); ++e) ASSERT_TRUE(Ws().Margins(e).Empty());
    // Sheet 1's image now carries a bubble of question 2 filled a third: read narrowly, or
    // otherwise than stored, either way doubtful. Sheet 2's image is gone.
    std::string error;
    std::optional<SheetSpec> design = MakeSheetSpec(context_, "XuanZe60_KaoHao8", error);
    ASSERT_TRUE(design) << error;
    design->dpi = 100;
    ASSERT_TRUE(MarkExamineeNumber(*design, "20250301", error) && MarkAnswers(*design, {key_}, error)) << error;
    const ItemLayout& second = design->model.questions[2];
    design->scribbles.push_back({{second.x, second.y}, ScribbleKind::kPartial, 0.35});
    ASSERT_TRUE(SaveBmp(ToRaster(RenderSheet(*design)), folder_ / "20250301.bmp"));
    fs::remove(folder_ / "20250302.bmp");

    window_.Frame3->Cmd存疑复核->click();
    auto* review = window_.findChild<ReviewWindow*>(QStringLiteral("frm存疑复核"));
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->Bar重测余量->isVisibleTo(review));
    EXPECT_TRUE(review->Lab重测余量->isVisibleTo(review));
    EXPECT_EQ(review->Bar重测余量->maximum(), 2);
    ASSERT_EQ(review->ItemCount(), 1) << "before measuring: the rule-based doubt alone";
    QTRY_VERIFY_WITH_TIMEOUT(!review->Measuring(), 20000);
    EXPECT_FALSE(review->Bar重测余量->isVisibleTo(review));

    const int first = EntryOf("20250301"), gone = EntryOf("20250302");
    EXPECT_EQ(Ws().Margins(first).questions.size(), static_cast<std::size_t>(ScoredQuestionCount(Ws())));
    EXPECT_TRUE(Ws().Margins(gone).Empty());
    const std::vector<ReviewSheet>& sheets = dynamic_cast<ReviewSheetsModel&>(*review->Grid存疑答题卡->model()).Sheets();
    ASSERT_EQ(review->ItemCount(), 2);
    const auto doubtfulQuestions = [&sheets](int entry) {
        std::vector<int> questions;
        for (const ReviewSheet& sheet : sheets)
            if (sheet.entry == entry)
                for (const ReviewQuestion& q : sheet.questions) questions.push_back(q.question);
        return questions;
    };
    EXPECT_EQ(doubtfulQuestions(first), std::vector<int>{2});
    EXPECT_EQ(doubtfulQuestions(gone), std::vector<int>{1});
    EXPECT_TRUE(review->Lab存疑题目->text().startsWith(QStringLiteral("20250302.bmp"))) << "the item on show stays on show";
    EXPECT_FALSE(review->Picture复核答题卡->HasImage()) << "its image is gone";
    review->close();
}

// A sheet the rescue read is listed for a look as a whole, with the marking list's icon;
// Page Down and Page Up walk the items and Enter on a whole-sheet item moves on.
TEST_F(ReviewWindowTest, KeysWalkTheItemsAndARescuedSheetIsListedWithItsMark) {
    const int rescued = EntryOf("20250301"), doubtful = EntryOf("20250302");
    ASSERT_TRUE(Ws().SetRescued(rescued, true));
    window_.Frame3->Cmd存疑复核->click();
    auto* review = window_.findChild<ReviewWindow*>(QStringLiteral("frm存疑复核"));
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    ASSERT_EQ(review->ItemCount(), 2);

    const QAbstractItemModel& list = *review->Grid存疑答题卡->model();
    int rescuedRow = -1;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.index(row, 1).data().toString() == QStringLiteral("20250301")) rescuedRow = row;
    ASSERT_GE(rescuedRow, 0);
    EXPECT_FALSE(list.index(rescuedRow, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(list.index(rescuedRow, 2).data().toString().contains(ToQString(context_.LangText("main", "BUJIUSHIBIEDUQU"))));

    // The sheet of the item on show is marked up beside it.
    ASSERT_TRUE(review->Picture复核答题卡->isVisible());
    EXPECT_TRUE(review->Picture复核答题卡->HasImage());
    ASSERT_TRUE(review->Picture复核答题卡->Overlay());
    EXPECT_TRUE(review->Picture复核答题卡->Overlay()->recognised);

    const auto shownEntry = [&] { return review->Lab存疑题目->text().startsWith(QStringLiteral("20250301")) ? rescued : doubtful; };
    const int first = shownEntry();
    QTest::keyClick(review, Qt::Key_PageDown);
    EXPECT_EQ(review->CurrentItem(), 1);
    EXPECT_NE(shownEntry(), first);
    QTest::keyClick(review, Qt::Key_PageUp);
    EXPECT_EQ(review->CurrentItem(), 0);
    if (first != rescued) QTest::keyClick(review, Qt::Key_PageDown);
    // On the whole-sheet item the answer box is off and Accept holds the focus.
    EXPECT_FALSE(review->Text更正答案->isEnabled());
    EXPECT_TRUE(review->Cmd确认->isEnabled());
    EXPECT_TRUE(review->Cmd确认->hasFocus());
    const int onRescued = review->CurrentItem();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(review->CurrentItem(), onRescued == 0 ? 1 : onRescued) << "Enter moves on when there is a next item";
    review->close();
}

// A click on a sheet with nothing doubtful leaves the item on show, and the list goes on
// marking that item's sheet.
TEST_F(ReviewWindowTest, ClickingASheetWithNothingDoubtfulKeepsTheItemOnShow) {
    window_.Frame3->Cmd存疑复核->click();
    auto* review = window_.findChild<ReviewWindow*>(QStringLiteral("frm存疑复核"));
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    ASSERT_EQ(review->ItemCount(), 1);
    QTableView& grid = *review->Grid存疑答题卡;
    const auto rowOf = [&](const char* number) {
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (grid.model()->index(row, 1).data().toString() == QLatin1String(number)) return row;
        return -1;
    };
    const int doubtfulRow = rowOf("20250302"), plainRow = rowOf("20250301");
    ASSERT_GE(doubtfulRow, 0);
    ASSERT_GE(plainRow, 0);
    const QString shown = review->Lab存疑题目->text();

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(plainRow, 0)).center());
    EXPECT_EQ(review->CurrentItem(), 0);
    EXPECT_EQ(review->Lab存疑题目->text(), shown);
    const QModelIndexList selected = grid.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), doubtfulRow);
    review->close();
}

}  // namespace
}  // namespace veltora
