// The test-paper area driven as a teacher drives it: answers and marks typed into the
// grid, one answer typed over a block of questions, questions inserted, deleted and moved,
// the paper information edited, lists pasted from a spreadsheet (and pastes that are no
// list), standards chosen with their parameter window, and paper files saved and read.
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "scoring/workspace.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/paper_area.h"
#include "ui/paper_frame.h"
#include "ui/paper_grid_model.h"
#include "ui/standard_param_window.h"
#include "ui_test_support.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Each test gets a new temporary home, a context and a main window, with the sample paper chosen
// and the paper area shown. driver_ catches the message boxes and messages_ collects their texts.
class PaperAreaWindow : public ::testing::Test {
protected:
    // Messages are collected before the paper is chosen so that any message shown while it is read
    // is counted. The window is shown and made active before any typing, because keys go to the
    // focused widget.
    void SetUp() override {
        test::CollectMessages(driver_, messages_);
        ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window_, test::kSamplePaper));
        window_.resize(1280, 800);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        window_.ShowArea(WorkArea::Paper);
    }

    // The window has the keys again after a message box closed.
    void Reactivate() {
        // Type and Key send to QApplication::focusWidget, which can be outside the window until
        // the window is active again, so the wait is needed before the next keys.
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    PaperFrame& Frame() { return *window_.Frame1; }
    // The grid shows this paper. The tests read its arrays to see what an edit stored, not only
    // what a cell displays.
    TestPaper& Paper() { return window_.Tables().paper; }
    QTableView* Grid() { return Frame().Grid试卷; }
    // Questions count from 1 and rows from 0, so question 1 is row 0. Column 0 holds the number,
    // which the sample shows with a leading blank, as " 1".
    QString Cell(int question, int column) { return Grid()->model()->index(question - 1, column).data().toString(); }

    // A click on the cell of `question` (1-based) in `column`, scrolled into view first.
    void ClickCell(int question, int column, Qt::KeyboardModifiers keys = {}) {
        const QModelIndex cell = Grid()->model()->index(question - 1, column);
        // Scrolling first matters for far rows such as question 500. Their rect lies outside the
        // viewport until then, so the click would miss the cell.
        Grid()->scrollTo(cell);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, keys, Grid()->visualRect(cell).center());
    }
    // Types into the widget that has the keys, as the keyboard does.
    void Type(const QString& keys) {
        // Keys go to the focus widget rather than to the grid, so they reach whatever editor the
        // last click opened, such as Text试卷 lying over a cell.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, keys);
    }
    void Key(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    // The editor lies over the cell, visibly, with the keys.
    void ExpectEditorOver(QWidget* editor, int question, int column) {
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        const QRect cell = Grid()->visualRect(Grid()->model()->index(question - 1, column));
        // Position and width are compared exactly: the editor must sit on the cell's top-left
        // corner and match its width. Height is not checked.
        EXPECT_EQ(editor->pos(), cell.topLeft());
        EXPECT_EQ(editor->width(), cell.width());
        EXPECT_TRUE(Grid()->viewport()->rect().intersects(editor->geometry())) << "in sight";
    }
    // Clears a box and types into it.
    static void Fill(QLineEdit* box, const QString& text) {
        // Clearing first makes the typed text replace what the box held instead of adding to it.
        box->clear();
        QTest::keyClicks(box, text);
    }
    void Paste(const QString& text) {
        // The paste button reads the system clipboard, so the text is put there before the click.
        QGuiApplication::clipboard()->setText(text);
        Frame().Cmd从excel粘贴答案->click();
    }
    // Answers are indexed by the question number itself, as the tests also index mark and
    // scoringStandard. So Answer(61) reads the question added after question 60.
    std::string Answer(int q) { return Paper().correctAnswer[static_cast<std::size_t>(q)]; }

    // Members are built in this order: context_ needs home_'s path, and window_ needs context_.
    // They are destroyed in reverse, so the window goes first and the home last.
    test::TempHome home_;
    AppContext context_{home_.Path()};
    QStringList messages_;
    test::ModalDriver driver_;
    MainWindow window_{context_};
};

TEST_F(PaperAreaWindow, ShowsTheChosenPaperWithItsCountTotalAndInformation) {
    // The tester checks the grid model for consistency while the test runs. It reports a breach as
    // a warning instead of aborting.
    QAbstractItemModelTester tester(Grid()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(Grid()->model()->rowCount(), 60);
    EXPECT_EQ(Grid()->model()->columnCount(), 3) << "one default standard: question, answer, mark";
    EXPECT_EQ(Cell(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("D"));
    EXPECT_TRUE(Frame().Label总题数->text().endsWith(QStringLiteral(":60")));
    // Column 1 of the information table holds the values, with a leading blank. Row 0 is gradeA
    // and row 4 is the band width, as the later tests edit them.
    EXPECT_EQ(Frame().Grid试卷信息->item(0, 1)->text(), QStringLiteral(" 108"));
    EXPECT_EQ(Frame().Grid试卷信息->item(4, 1)->text(), QStringLiteral(" 10"));
    EXPECT_EQ(Frame().Comb评分标准->currentIndex(), 0);
    // The sheet-type combo lists the types starting from 1, so its index is the type minus one.
    EXPECT_EQ(Frame().Comb答题卡类型->currentIndex(), Paper().answerSheetType - 1);
    EXPECT_TRUE(window_.PaperEditor().TemplateChosen());
    // Reading a paper leaves it marked unchanged, so no save is offered for it.
    EXPECT_FALSE(window_.Tables().paperChanged);
}

TEST_F(PaperAreaWindow, TypedAnswersLoseBlanksAndCommasAndMarksReadTheirLeadingNumber) {
    // Clicking an answer cell opens Text试卷 over it with the keys, so the typed letters go into
    // that editor.
    ClickCell(2, PaperGridModel::kAnswerColumn);
    ExpectEditorOver(Frame().Text试卷, 2, PaperGridModel::kAnswerColumn);
    Type(QStringLiteral("a b"));
    EXPECT_EQ(Frame().Text试卷->text(), QStringLiteral("A B")) << "upper case as typed, blank kept";
    // The stored answer drops the blank while the editor keeps it, which is why the editor and the
    // cell show different text here.
    EXPECT_EQ(Answer(2), "AB");
    EXPECT_EQ(Cell(2, 1), QStringLiteral("AB"));

    // Right goes on to the mark of the same question.
    Key(Qt::Key_Right);
    ExpectEditorOver(Frame().Text试卷, 2, PaperGridModel::kMarkColumn);
    // A mark keeps only its leading whole number: "2,5" stops at the comma, so the mark is 2.
    Type(QStringLiteral("2,5"));
    EXPECT_EQ(Paper().mark[2], 2);
    EXPECT_EQ(Cell(2, 2), QStringLiteral("2"));
    EXPECT_TRUE(window_.Tables().paperChanged);

    // Enter goes down a row, keeping the column.
    Key(Qt::Key_Return);
    ExpectEditorOver(Frame().Text试卷, 3, PaperGridModel::kMarkColumn);
    // Moving to a row selects the cell's text in the editor, so the next key typed replaces it.
    EXPECT_EQ(Frame().Text试卷->selectedText(), Cell(3, 2)) << "the cell's text, ready to be typed over";
}

TEST_F(PaperAreaWindow, AnAnswerTypedOverSelectedQuestionsIsTheAnswerOfEach) {
    // Questions 2 and 7 lie on either side of the block and must keep their answers.
    const std::string before = Answer(2);
    const std::string after = Answer(7);
    ClickCell(3, PaperGridModel::kAnswerColumn);
    // The shift-click extends the selection from question 3 to question 6. The single letter typed
    // is then stored for all four questions.
    ClickCell(6, PaperGridModel::kAnswerColumn, Qt::ShiftModifier);
    Type(QStringLiteral("c"));
    for (int q = 3; q <= 6; ++q) EXPECT_EQ(Answer(q), "C") << q;
    for (int q = 3; q <= 6; ++q) EXPECT_EQ(Cell(q, 1), QStringLiteral("C")) << q;
    EXPECT_EQ(Answer(2), before);
    EXPECT_EQ(Answer(7), after);
}

TEST_F(PaperAreaWindow, InsertingAfterTheLastQuestionAppendsOneLikeIt) {
    // A parameter is set on the last question so that the test can see it copied to the inserted
    // question.
    Paper().standardParams[3][60] = 1.5;
    ClickCell(60, PaperGridModel::kMarkColumn);
    // With the last question current, Insert appends question 61. The new question takes question
    // 60's mark, parameter 3 and standard, and has an empty answer.
    Frame().Cmd插入试题->click();
    ASSERT_EQ(Paper().testTotal, 61);
    ASSERT_EQ(Grid()->model()->rowCount(), 61);
    EXPECT_EQ(Answer(61), "");
    EXPECT_EQ(Paper().mark[61], Paper().mark[60]);
    EXPECT_EQ(Paper().standardParams[3][61], 1.5);
    EXPECT_EQ(Paper().scoringStandard[61], 1);
    EXPECT_TRUE(Frame().Label总题数->text().endsWith(QStringLiteral(":61")));
    // The new question is current, its mark open for typing.
    ExpectEditorOver(Frame().Text试卷, 61, PaperGridModel::kMarkColumn);
}

TEST_F(PaperAreaWindow, ABlockOfThreeOfTenQuestionsIsDeletedAndTheRestRenumbered) {
    // Ten tab-separated lines replace the sample's 60 questions with 10 questions, whose answers
    // run from A to J.
    Paste(QStringLiteral("A\t1\t1\nB\t1\t1\nC\t1\t1\nD\t1\t1\nE\t1\t1\nF\t1\t1\nG\t1\t1\nH\t1\t1\nI\t1\t1\nJ\t1\t1\n"));
    ASSERT_EQ(Paper().testTotal, 10);
    ClickCell(4, 0);
    // Questions 4 to 6 are selected and deleted. D, E and F go, and G moves up to question 4.
    ClickCell(6, 0, Qt::ShiftModifier);
    Frame().Cmd删除试题->click();
    ASSERT_EQ(Paper().testTotal, 7);
    ASSERT_EQ(Grid()->model()->rowCount(), 7);
    std::string answers;
    for (int q = 1; q <= 7; ++q) answers += Answer(q);
    EXPECT_EQ(answers, "ABCGHIJ");
    // The renumbering shows in column 0: the last row now reads 7.
    EXPECT_EQ(Cell(7, 0), QStringLiteral(" 7"));
    EXPECT_EQ(Cell(4, 1), QStringLiteral("G"));

    // Delete on a block of two while typing in the editor deletes them too.
    ClickCell(1, PaperGridModel::kAnswerColumn);
    ClickCell(2, PaperGridModel::kAnswerColumn, Qt::ShiftModifier);
    // With questions 1 and 2 selected, Delete removes both, so C, the old question 3, becomes
    // question 1. No confirmation message appears.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Paper().testTotal, 5);
    EXPECT_EQ(Answer(1), "C");
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(PaperAreaWindow, MovingAQuestionTakesItsAnswerAndMarkAlongAndKeepsItSelected) {
    const std::string third = Answer(3);
    ClickCell(3, PaperGridModel::kAnswerColumn);
    // Question 3 moves up to question 2, and the current row follows it to row 1.
    Frame().cmd试题上移->click();
    EXPECT_EQ(Answer(2), third);
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    // Two steps down take the question from 2 to 4, which is row 3.
    Frame().cmd试题下移->click();
    Frame().cmd试题下移->click();
    EXPECT_EQ(Answer(4), third);
    EXPECT_EQ(Grid()->currentIndex().row(), 3);
}

TEST_F(PaperAreaWindow, TheBandWidthIsAWholeNumberOfAtLeastOne) {
    QTableWidget* info = Frame().Grid试卷信息;
    // Row 4, column 1 is the band width value. Clicking it opens Text试卷信息 over the cell.
    const QModelIndex band = info->model()->index(4, 1);
    QTest::mouseClick(info->viewport(), Qt::LeftButton, {}, info->visualRect(band).center());
    QLineEdit* editor = Frame().Text试卷信息;
    EXPECT_TRUE(editor->isVisible());
    // A width of 0 is raised to 1, both in the paper and in the box.
    Type(QStringLiteral("0"));
    EXPECT_EQ(Paper().scoreParagraphSpacing, 1);
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    editor->selectAll();
    // Only the whole part of 2.5 is kept, so the band is 2 and the table cell shows " 2".
    Type(QStringLiteral("2.5"));
    EXPECT_EQ(Paper().scoreParagraphSpacing, 2);
    EXPECT_EQ(editor->text(), QStringLiteral("2"));
    EXPECT_EQ(info->item(4, 1)->text(), QStringLiteral(" 2"));

    // Row 0 holds gradeA. Typing 90 stores it and marks the paper as changed.
    const QModelIndex excellent = info->model()->index(0, 1);
    QTest::mouseClick(info->viewport(), Qt::LeftButton, {}, info->visualRect(excellent).center());
    Type(QStringLiteral("90"));
    EXPECT_EQ(Paper().gradeA, 90);
    EXPECT_TRUE(window_.Tables().paperChanged) << "closing offers to save the changed thresholds";
}

TEST_F(PaperAreaWindow, PastesThatAreNoListGiveAMessageOrTheDocumentedFallback) {
    QString manyLines;
    // Each line is one question, and 20000 is far more than a paper can hold. The case expects 500
    // questions and a single message.
    for (int line = 0; line < 20000; ++line) manyLines += QStringLiteral("B\t2\t1\r\n");
    QString garbage;
    // Every code from 0 to 255 once, pasted twice. Afterwards no stored answer may hold a
    // character below 0x20.
    for (int byte = 0; byte < 256; ++byte) garbage += QChar(byte);
    // questions is the count expected after the paste, and messages is the number of boxes
    // expected. A single cell is refused and leaves the paper at 60, while tabs only and the
    // garbage replace the paper without any message.
    const struct {
        const char* name;
        QString text;
        int questions;  // the paper's questions afterwards (the sample paper has 60)
        int messages;
    } cases[] = {
        {"a single cell", QStringLiteral("A"), 60, 1},
        {"20000 lines", manyLines, 500, 1},
        {"tabs only", QStringLiteral("\t\t\n"), 1, 0},
        {"binary garbage", garbage + garbage, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window_, test::kSamplePaper));
        Paste(c.text);
        EXPECT_EQ(Paper().testTotal, c.questions);
        EXPECT_EQ(Grid()->model()->rowCount(), c.questions);
        EXPECT_EQ(messages_.size(), c.messages) << messages_.join(QLatin1Char('|')).left(200).toStdString();
        // Whatever was pasted, no stored answer may hold a control character.
        for (int q = 1; q <= Paper().testTotal; ++q) {
            for (const char letter : Answer(q)) EXPECT_FALSE(static_cast<unsigned char>(letter) < 0x20) << q;
        }
    }
}

TEST_F(PaperAreaWindow, TheBatchPanelFillsARangeAndTheFiveHundredthQuestionIsTheLast) {
    // From question 1 to 500 with mark 1.5, the batch grows the paper from 60 to 500 questions.
    // The total reads 500 × 1.5 = 750.
    Fill(Frame().Text起始题号, "1");
    Fill(Frame().Text终止题号, "500");
    Fill(Frame().Text分值, "1.5");
    Frame().Image成批设定分值->click();
    ASSERT_EQ(Paper().testTotal, 500);
    EXPECT_EQ(Paper().mark[500], 1.5);
    EXPECT_TRUE(Frame().Label试卷总分->text().endsWith(QStringLiteral(":750")));

    ClickCell(500, PaperGridModel::kAnswerColumn);
    // Question 500 is the last a paper can have. Inserting after it leaves the count at 500 and
    // shows one message.
    Frame().Cmd插入试题->click();
    EXPECT_EQ(Paper().testTotal, 500);
    ASSERT_EQ(messages_.size(), 1);

    // A standard for a range needs a chosen standard and standards per question.
    Fill(Frame().Text终止题号, "0");
    // An end number of 0 is a bad range: a second message appears and nothing is set.
    Frame().Image成批设定评分标准->click();
    EXPECT_EQ(messages_.size(), 2) << "bad range";
    Fill(Frame().Text终止题号, "3");
    // The range 1 to 3 is valid, but the combo is still on the single default standard rather than
    // standards per question. The batch is refused with a third message, and question 2 keeps
    // standard 1.
    Frame().Image成批设定评分标准->click();
    EXPECT_EQ(messages_.size(), 3) << "no standard chosen";
    EXPECT_EQ(Paper().scoringStandard[2], 1);
}

TEST_F(PaperAreaWindow, StandardsPerQuestionAreChosenInTheGridWithTheirParameters) {
    // "Set a standard for each question": the grid gains the standard and its remark.
    Frame().Comb评分标准->setFocus();
    // End chooses the last entry of Comb评分标准, which the asserts show is the per-question choice.
    QTest::keyClick(Frame().Comb评分标准, Qt::Key_End);
    ASSERT_TRUE(Paper().usePerQuestionStandards);
    ASSERT_EQ(Grid()->model()->columnCount(), 5);

    ClickCell(2, PaperGridModel::kStandardColumn);
    QComboBox* selector = Frame().Comb各题评分标准;
    ExpectEditorOver(selector, 2, PaperGridModel::kStandardColumn);
    // The selector opens on the question's own standard, because its item index is the standard
    // minus one.
    EXPECT_EQ(selector->currentIndex(), Paper().scoringStandard[2] - 1);

    // Standard 5 asks for the deduction at once.
    driver_.On(QStringLiteral("frm设置评分标准参数"), [](QWidget& form) {
        // For standard 5 only the deduction box is visible, and it has the focus. The handler
        // types 1.5 and confirms with Command1.
        auto* deduction = form.findChild<QLineEdit*>(QStringLiteral("Text选错时倒扣分分值"));
        EXPECT_TRUE(deduction->isVisible());
        EXPECT_FALSE(form.findChild<QLineEdit*>(QStringLiteral("Text选项得分1"))->isVisible());
        EXPECT_TRUE(deduction->hasFocus());
        QTest::keyClicks(deduction, QStringLiteral("1.5"));
        test::ClickButton(form, QStringLiteral("Command1"));
    });
    // Down opens the list; standard 5 is chosen there.
    Key(Qt::Key_Down);
    ASSERT_TRUE(test::WaitUntil([&] { return selector->view()->isVisible(); }));
    EXPECT_EQ(Paper().scoringStandard[2], 1) << "opening the list changes nothing";
    // From standard 1, four Down presses reach item 5. Return then chooses it, which opens the
    // parameter window answered above.
    for (int step = Paper().scoringStandard[2]; step < 5; ++step) QTest::keyClick(selector->view(), Qt::Key_Down);
    QTest::keyClick(selector->view(), Qt::Key_Return);
    EXPECT_EQ(Paper().scoringStandard[2], 5);
    // The deduction is stored in parameter row 0 of question 2. The remark cell shows 1.5 and the
    // standard cell shows 5.
    EXPECT_EQ(Paper().standardParams[0][2], 1.5);
    EXPECT_TRUE(Cell(2, PaperGridModel::kRemarkColumn).endsWith(QStringLiteral("1.5")));
    EXPECT_TRUE(Cell(2, PaperGridModel::kStandardColumn).endsWith(QStringLiteral(" 5")));

    // The remark cell opens the window again; Cancel keeps the parameters.
    driver_.On(QStringLiteral("frm设置评分标准参数"), [](QWidget& form) {
        // 9 is typed after the kept 1.5 and Command2 cancels, so the parameter stays 1.5. The
        // window has now been seen twice.
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Text选错时倒扣分分值")), QStringLiteral("9"));
        test::ClickButton(form, QStringLiteral("Command2"));
    });
    ClickCell(2, PaperGridModel::kRemarkColumn);
    EXPECT_EQ(Paper().standardParams[0][2], 1.5);
    EXPECT_EQ(driver_.Seen().count(QStringLiteral("frm设置评分标准参数")), 2);
}

TEST_F(PaperAreaWindow, PageKeysOnTheGridScrollByFourRowsAndLeaveTheCurrentQuestion) {
    // Clicking question 1 gives the grid the keys, with the view at the top.
    ClickCell(1, 0);
    QScrollBar* bar = Grid()->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // Each page key scrolls four rows: two PageDowns give 8 and one PageUp gives 4. The second
    // PageUp stops at 0, and the current row stays 0 throughout.
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 8);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 4);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 0) << "near the top, up goes to the first row";
    EXPECT_EQ(Grid()->currentIndex().row(), 0);
}

// Choosing a paper reads its file over the paper on screen: edits not saved are offered
// for saving first.
TEST_F(PaperAreaWindow, ChoosingAnotherPaperOffersToSaveTheEditsFirst) {
    // The save question is answered No the first time and Yes the second. A box without a Yes
    // button is the notice shown after saving, and it gets Ok.
    std::deque<bool> answers{false, true};  // No, then Yes
    QStringList asked;
    driver_.On(QStringLiteral("QMessageBox"), [&](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        asked << box->text();
        if (box->button(QMessageBox::Yes) == nullptr) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        box->button(answers.front() ? QMessageBox::Yes : QMessageBox::No)->click();
        answers.pop_front();
    });
    const fs::path file = home_ / "ShiJuan" / test::kSamplePaper;
    // The file's bytes before any edit, used to show that answering No leaves them unchanged.
    const std::string stored = test::ReadBytes(file);
    QComboBox* papers = Frame().Comb试卷;
    // Up then Down leaves the sample paper and comes back to it, so it is read from its file
    // again.
    const auto chooseAgain = [&] {
        papers->setFocus();
        QTest::keyClick(papers, Qt::Key_Up);
        QTest::keyClick(papers, Qt::Key_Down);
    };

    ClickCell(1, PaperGridModel::kAnswerColumn);
    Type(QStringLiteral("e"));
    // Typing e marks the paper changed, so leaving it asks once. After No the file is reread and D
    // returns, so coming back asks nothing.
    chooseAgain();
    ASSERT_EQ(asked.size(), 1) << "asked on leaving the edited paper only";
    EXPECT_EQ(test::ReadBytes(file), stored) << "No keeps the file";
    EXPECT_EQ(Cell(1, 1), QStringLiteral("D")) << "and the edit gives way to the file";
    EXPECT_FALSE(window_.Tables().paperChanged);

    Reactivate();
    ClickCell(1, PaperGridModel::kAnswerColumn);
    Type(QStringLiteral("e"));
    // This time Up alone leaves the edited paper. Yes saves it, and the saved notice then makes
    // three boxes in all.
    papers->setFocus();
    QTest::keyClick(papers, Qt::Key_Up);
    ASSERT_EQ(asked.size(), 3) << "asked, then told the paper was saved";
    // Down reads the saved file, which now holds E for question 1.
    QTest::keyClick(papers, Qt::Key_Down);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("E")) << "read back from the saved file";
    EXPECT_EQ(asked.size(), 3) << "nothing left to save";
}

TEST_F(PaperAreaWindow, ADamagedPaperFileIsSaidAndTheWindowGoesOn) {
    // A file in the paper folder whose bytes are not a paper.
    test::WriteBytes(home_ / "ShiJuan" / "Broken.CHO", std::string("\x89PNG\r\n\x1a\n\0\xff", 10));
    // (The remembered paper is restored by its position, which may now name the new file.)
    MainWindow window(context_);
    const qsizetype before = messages_.size();
    ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window, "Broken.CHO"));
    // Choosing the broken file gives exactly one message and leaves an empty paper with 0
    // questions.
    ASSERT_EQ(messages_.size(), before + 1);
    EXPECT_EQ(window.Tables().paper.testTotal, 0);
    EXPECT_EQ(window.Frame1->Grid试卷->model()->rowCount(), 0);
    // The same window then reads the sample normally, without any further message.
    ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window, test::kSamplePaper));
    EXPECT_EQ(window.Frame1->Grid试卷->model()->rowCount(), 60);
    EXPECT_EQ(messages_.size(), before + 1);
}

TEST_F(PaperAreaWindow, SaveAsRefusesANameLeavingThePaperFolderAndSavesAPlainOne) {
    // saveAs answers the name box with the given name and Return, then clicks the save-as button.
    const auto saveAs = [&](const QString& name) {
        driver_.On(QStringLiteral("InputBox"), [name](QWidget& box) {
            box.findChild<QLineEdit*>()->setText(name);
            test::PressKey(box, Qt::Key_Return);
        });
        Frame().Cmd试卷另存为->click();
    };
    // A name that climbs out of the paper folder is refused with one message, and no file is
    // written beside the folder.
    saveAs(QStringLiteral("../outside"));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_FALSE(fs::exists(home_ / "outside.CHO"));
    // The message box took the window's activation, which the clicks and typing that follow need.
    Reactivate();

    ClickCell(1, PaperGridModel::kAnswerColumn);
    // The paper is edited before saving, so the new file's content can be told apart from the
    // sample.
    Type(QStringLiteral("ab"));
    saveAs(QStringLiteral("Unit4"));
    // The plain name gets the .CHO ending in the paper folder and becomes the chosen paper. It is
    // read back with the paper marked unchanged.
    EXPECT_TRUE(fs::exists(home_ / "ShiJuan" / "Unit4.CHO"));
    EXPECT_EQ(Frame().Comb试卷->currentText(), QStringLiteral("Unit4.CHO"));
    EXPECT_FALSE(window_.Tables().paperChanged);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("AB")) << "read back from the new file";
}

}  // namespace
}  // namespace veltora
