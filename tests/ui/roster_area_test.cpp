// The roster area driven as a teacher drives it: cells typed into, examinees inserted,
// moved, deleted and pasted from a spreadsheet, the roster file chosen, saved and
// deleted, and the window closed.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/list_grid.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/roster_area.h"
#include "ui/roster_frame.h"
#include "ui/roster_grid_model.h"
#include "ui_test_support.h"
#include "workflow/marking_steps.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// A class of `rows` examinees numbered as given, as a roster file.
std::string RosterFileText(const std::vector<std::string>& numbers) {
    // Each examinee becomes one line of four quoted fields, number, "name " plus the number, and
    // two empty fields, ended by CRLF; "0041" gives "0041","name 0041","","" so tests can match
    // cells against the number they came from.
    std::string text;
    for (const std::string& number : numbers) text += "\"" + number + "\",\"name " + number + "\",\"\",\"\"\r\n";
    return text;
}

class RosterAreaWindow : public ::testing::Test {
protected:
    RosterAreaWindow() {
        // The class file is written before the context and window are created, so it is already on
        // disk when they start and ChooseEntry can find it; 0041, A7 and 9999 feed the numbering
        // cases and 1004 the duplicate-number case.
        test::WriteBytes(home_ / "MingCe" / "Class.txt", RosterFileText({"0041", "A7", "9999", "1004", "1005"}));
        context_ = std::make_unique<AppContext>(home_.Path());
        OpenWindow();
    }
    // A new main window on the roster area with the class chosen.
    void OpenWindow() {
        // The old window is destroyed before the new one is built, so a test that reopens never
        // has two main windows alive at the same time.
        window_ = nullptr;
        window_ = std::make_unique<MainWindow>(*context_);
        window_->resize(1280, 800);
        window_->show();
        window_->activateWindow();
        // The focus and editor checks below need an active window, so the fixture stops here if
        // activation never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        window_->ShowArea(WorkArea::Roster);
        ChooseEntry("Class.txt");
    }

    RosterFrame& Frame() { return *window_->Frame2; }
    Workspace& Ws() { return window_->Tables(); }
    QTableView& Grid() { return *Frame().Grid名册; }
    QLineEdit& Editor() { return *Frame().Text名册; }
    QString Text(const char* key) { return ToQString(MainText(*context_, key)); }

    void ChooseEntry(const std::string& entry) {
        const auto& entries = window_->Lists().rosters.entries;
        const auto found = std::find(entries.begin(), entries.end(), entry);
        ASSERT_NE(found, entries.end()) << entry;
        // The signal is emitted directly with the entry's position in the window's roster list as
        // the combo index, so that list and the combo must keep the same order.
        emit Frame().Comb名册->activated(static_cast<int>(found - entries.begin()));
    }
    // A click on the cell of roster row `row` (1-based) as the teacher clicks it.
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Rows are 1-based like the workspace roster, while model indexes are 0-based.
        const QModelIndex cell = Grid().model()->index(row - 1, column);
        // Scrolling first keeps the cell's visual rect inside the viewport, so clicks on rows
        // below the visible part still land on their cell.
        Grid().scrollTo(cell);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, modifiers, Grid().visualRect(cell).center());
    }
    QString Shown(int row, int column) { return Grid().model()->index(row - 1, column).data().toString(); }
    // Returns 0 when the grid has no current index, because the invalid row -1 plus 1 is 0.
    int CurrentRow() { return Grid().currentIndex().row() + 1; }
    // The editor shows itself over the current cell with the keyboard focus.
    void ExpectEditorOver(int row, int column) {
        EXPECT_EQ(Grid().currentIndex(), Grid().model()->index(row - 1, column));
        EXPECT_TRUE(Editor().isVisible());
        EXPECT_GT(Editor().width(), 0);
        EXPECT_EQ(Editor().geometry(), Grid().visualRect(Grid().currentIndex()));
        EXPECT_TRUE(Editor().hasFocus());
    }
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Frame().Cmd粘贴名册->click();
    }
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        // Reads the workspace rather than the grid, so it shows what is stored, which can differ
        // from what a cell displays.
        for (int r = 1; r <= Ws().rosterCount; ++r) numbers.push_back(Ws().roster.Cell(r, kRosterNo));
        return numbers;
    }

    test::TempHome home_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(RosterAreaWindow, ShowsTheChosenRosterInAModel) {
    // With Fatal reporting, any inconsistent signal or index from the model during this test ends
    // it at once.
    QAbstractItemModelTester tester(Grid().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(Grid().model()->rowCount(), 5);
    EXPECT_EQ(Shown(2, 0), QStringLiteral("A7"));
    EXPECT_EQ(Shown(2, 1), QStringLiteral("name A7"));
    EXPECT_EQ(Grid().model()->headerData(1, Qt::Horizontal).toString(), Text("XINGMING"));
    for (QWidget* control : std::initializer_list<QWidget*>{&Grid(), Frame().Cmd插入考生, Frame().Cmd粘贴名册,
                                                           Frame().Chk自动添加考号, Frame().Comb名册}) {
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_TRUE(Frame().rect().contains(control->geometry())) << control->objectName().toStdString();
    }
}

TEST_F(RosterAreaWindow, InsertedExamineesAreNumberedAfterTheRowAbove) {
    Frame().Chk自动添加考号->setChecked(true);
    const struct {
        int row;
        const char* next;
    } cases[] = {{1, "0042"}, {3, "0001"}, {5, "10000"}};  // after 0041, A7 and 9999
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        ClickCell(c.row, 0);
        Frame().Cmd插入考生->click();
        EXPECT_EQ(Shown(c.row + 1, 0), QString::fromLatin1(c.next));
        ExpectEditorOver(c.row + 1, 1);  // the name comes next
        QTest::keyClicks(&Editor(), "Li");
        // The name reaches the workspace as it is typed, with no Enter needed.
        EXPECT_EQ(Ws().roster.Cell(c.row + 1, kRosterName), "Li");
    }
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0041", "0042", "A7", "0001", "9999", "10000", "1004", "1005"}));
    EXPECT_TRUE(Ws().rosterChanged);

    Frame().Chk自动添加考号->setChecked(false);
    ClickCell(8, 1);
    Frame().Cmd插入考生->click();
    // With automatic numbering off, the new row's number stays empty and the editor opens on the
    // number column.
    EXPECT_EQ(Ws().roster.Cell(9, kRosterNo), "");
    ExpectEditorOver(9, 0);
}

TEST_F(RosterAreaWindow, EnterInTheLastRowAddsAnExamineeElsewhereItMovesDown) {
    ClickCell(4, 1);
    // Return on a row that is not the last moves down one row in the same column and adds nothing,
    // so the count stays 5.
    QTest::keyClick(&Editor(), Qt::Key_Return);
    EXPECT_EQ(Ws().rosterCount, 5);
    ExpectEditorOver(5, 1);
    // Down on the last row appends an examinee and puts the editor on its number column.
    QTest::keyClick(&Editor(), Qt::Key_Down);
    EXPECT_EQ(Ws().rosterCount, 6);
    ExpectEditorOver(6, 0);
    QTest::keyClicks(&Editor(), "1006");
    QTest::keyClick(&Editor(), Qt::Key_Right);
    QTest::keyClicks(&Editor(), "Zhao");
    // Keypad Enter on the last row appends a row too, which is why the count becomes 7 and Up
    // returns to row 6.
    QTest::keyClick(&Editor(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Ws().rosterCount, 7);
    EXPECT_EQ(Ws().roster.Cell(6, kRosterNo), "1006");
    EXPECT_EQ(Ws().roster.Cell(6, kRosterName), "Zhao");
    QTest::keyClick(&Editor(), Qt::Key_Up);
    ExpectEditorOver(6, 0);
    EXPECT_EQ(Editor().text(), QStringLiteral("1006"));
}

TEST_F(RosterAreaWindow, TypedCellsFollowTheRulesOfTheirColumn) {
    ClickCell(5, 0);
    // The keys give "1", "10", "100" and then "1004", which row 4 already holds, so the stored
    // number stays at "100" while the cell keeps showing the typed text.
    QTest::keyClicks(&Editor(), "1004");  // the number of row 4, key by key
    EXPECT_EQ(Ws().roster.Cell(5, kRosterNo), "100") << "the last number typed that no other row holds";
    EXPECT_EQ(Shown(5, 0), QStringLiteral("1004")) << "the cell shows what was typed";
    EXPECT_EQ(Grid().model()->index(4, 0).data(Qt::BackgroundRole), QVariant(kAbnormalRowColour)) << "tinted";

    ClickCell(5, 2);
    QTest::keyClicks(&Editor(), "abc");
    // In the third column, typed text that is not a number is stored as " 0", a digit is stored
    // with the same leading space, and an empty box stores an empty string.
    EXPECT_EQ(Ws().roster.Cell(5, kRosterExtra), " 0");
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "5");
    EXPECT_EQ(Ws().roster.Cell(5, kRosterExtra), " 5");
    QTest::keyClick(&Editor(), Qt::Key_Backspace);
    EXPECT_EQ(Ws().roster.Cell(5, kRosterExtra), "");

    Frame().Cmd插入考生->click();
    // Any later refill of the grid replaces the typed-but-rejected text with the stored value.
    EXPECT_EQ(Shown(5, 0), QStringLiteral("100")) << "the next redisplay shows the stored number";
}

TEST_F(RosterAreaWindow, RowsMoveAndABlockIsDeletedWithoutAQuestion) {
    QStringList messages;
    test::ModalDriver driver;
    test::CollectMessages(driver, messages);
    ClickCell(1, 0);
    // Up on the first row leaves the order unchanged, so only the Down that follows swaps 0041
    // with A7, and the editor follows the moved row to row 2.
    Frame().Cmd考生上移->click();
    Frame().Cmd考生下移->click();
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"A7", "0041", "9999", "1004", "1005"}));
    ExpectEditorOver(2, 0);

    ClickCell(2, 1);
    // The shift-click extends the selection over rows 2 to 4, and Delete removes all three without
    // asking, leaving A7 and 1005.
    ClickCell(4, 1, Qt::ShiftModifier);
    QTest::keyClick(&Editor(), Qt::Key_Delete);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"A7", "1005"}));
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(Grid().model()->index(0, 0).data(Qt::BackgroundRole), QVariant(kHighlightColour));
    EXPECT_TRUE(messages.isEmpty());

    // With no current row, the delete button shows a message and removes nothing.
    Grid().setCurrentIndex({});
    Frame().Cmd删除考生->click();
    EXPECT_EQ(messages, QStringList{Text("QINGXIANXUANZEYAOSHANCHUDEJILU")});
    EXPECT_EQ(Ws().rosterCount, 2);
}

TEST_F(RosterAreaWindow, SpreadsheetRowsArePastedAtTheEnd) {
    ClickCell(1, 0);
    // Pasted rows go after the last examinee even though row 1 is current; the second line has no
    // third field, so its cell stays empty.
    Paste(QStringLiteral("1001\tLi\t5\r\n1002\tHan\r\n"));
    ASSERT_EQ(Ws().rosterCount, 7);
    EXPECT_EQ((QStringList{Shown(6, 0), Shown(6, 1), Shown(6, 2), Shown(7, 0), Shown(7, 1), Shown(7, 2)}),
              (QStringList{"1001", "Li", "5", "1002", "Han", ""}));
    EXPECT_TRUE(Ws().rosterChanged);
}

TEST_F(RosterAreaWindow, PastedTextThatIsNoClassListGetsAMessage) {
    QString twentyThousand;
    // The list holds 10000 examinees at most, so the 20000-line case can append only what fits: 5
    // rows from the file plus 2 from the earlier garbage case leave 10000 - 7, followed by the
    // full-roster message.
    for (int line = 1; line <= 20000; ++line) twentyThousand += QString::number(line) + QStringLiteral("\tn\r\n");
    const QString howTo = QStringLiteral("  ") + Text("CONGEXCELZHANTIESHUJUDECAOZUO");
    const struct {
        const char* name;
        QString clipboard;
        int appended;
        QString message;
    } cases[] = {
        {"a single cell", QStringLiteral("1001"), 0, howTo},
        {"tabs only", QStringLiteral("\t\t\r\n\t\n"), 0, howTo},
        {"binary garbage", QString::fromLatin1("\x01\x02\xfe\xff\x7f garbage"), 0, howTo},
        {"binary garbage in lines", QString::fromLatin1("\x01" "7\x02\t\xfe\r\n\x03\n"), 2, {}},
        {"20000 lines", twentyThousand, 10000 - 7, Text("MINGCEYIMAN")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList messages;
        test::ModalDriver driver;
        test::CollectMessages(driver, messages);
        const int before = Ws().rosterCount;
        Paste(c.clipboard);
        // A paste with no tab-separated line appends nothing and shows the how-to message, while
        // lines that contain a tab are taken even if they carry control bytes.
        EXPECT_EQ(Ws().rosterCount - before, c.appended);
        EXPECT_EQ(Grid().model()->rowCount(), Ws().rosterCount);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    // Row 6 comes from the first garbage line: its number keeps only the 7, and its name is the
    // stored form of the byte after the tab.
    EXPECT_EQ(Ws().roster.Cell(6, kRosterNo), "7");
    EXPECT_EQ(Ws().roster.Cell(6, kRosterName), "\xc3\xbe");
}

TEST_F(RosterAreaWindow, OpeningTheAreaAgainDiscardsUnsavedEdits) {
    ClickCell(2, 1);
    QTest::keyClicks(&Editor(), "Wang");
    Paste(QStringLiteral("1001\tLi\r\n"));
    ASSERT_EQ(Ws().rosterCount, 6);
    // Leaving the area and opening it again reloads the roster from its file, so the typed name
    // and the pasted row are gone, but the changed flag remains.
    window_->Cmd1->click();
    window_->Cmd2->click();
    EXPECT_EQ(Ws().rosterCount, 5);
    EXPECT_EQ(Shown(2, 1), QStringLiteral("name A7"));
    EXPECT_FALSE(Editor().isVisible());
    EXPECT_TRUE(Ws().rosterChanged) << "only saving clears the flag";
}

TEST_F(RosterAreaWindow, ClosingAsksToSaveTheRosterOnlyAfterAnAdditionalScoreChanged) {
    const QString exit = Text("SHIFOUEXIT");
    const struct {
        int column;
        const char* typed;
        QStringList asked;
    } cases[] = {
        {0, "2041", {exit}},
        {1, "Wang", {exit}},
        {2, "3", {exit, Text("SHIFOUBAOCUNMINGCE")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        OpenWindow();
        ClickCell(1, c.column);
        QTest::keyClicks(&Editor(), c.typed);
        QStringList asked;
        test::ModalDriver driver;
        driver.On("QMessageBox", [&](QWidget& box) {
            auto& question = *qobject_cast<QMessageBox*>(&box);
            asked << question.text();
            // The first question, the exit question, is answered Yes and any later one No; only an
            // edit in the third column adds the save question.
            question.button(asked.size() == 1 ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        window_->close();
        EXPECT_EQ(asked, c.asked);
        EXPECT_FALSE(window_->isVisible());
    }
}

TEST_F(RosterAreaWindow, RosterFilesAreSavedUnderNewNamesAndDeleted) {
    QStringList messages;
    test::ModalDriver driver;
    // The first name tries to leave the roster folder and must be refused with the file-name
    // error; the second is a plain name saved inside the folder.
    QStringList names{QStringLiteral("../Escaped"), QStringLiteral("Class2")};
    driver.On("InputBox", [&](QWidget& box) {
        test::SetField(box, QString(), names.takeFirst());
        test::PressKey(box, Qt::Key_Return);
    });
    driver.On("QMessageBox", [&](QWidget& box) {
        auto& message = *qobject_cast<QMessageBox*>(&box);
        messages << message.text();
        // Yes to a question, OK to a message.
        message.button(message.button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
    });
    const int entries = Frame().Comb名册->count();
    ClickCell(1, 2);
    QTest::keyClicks(&Editor(), "7");
    Frame().Cmd名册另存为->click();
    EXPECT_EQ(messages.takeFirst(), Text("WENJIANMINGCHUCUO"));
    EXPECT_FALSE(fs::exists(home_ / "Escaped.txt"));

    Frame().Cmd名册另存为->click();
    EXPECT_EQ(messages.takeFirst(), Text("WENJIANYIBAOCUN"));
    EXPECT_TRUE(fs::exists(home_ / "MingCe" / "Class2.txt"));
    EXPECT_EQ(Frame().Comb名册->count(), entries + 1);
    EXPECT_EQ(Frame().Comb名册->currentText(), QStringLiteral("Class2.txt"));
    // The third column shows " 7", the form it takes after reading the newly saved file back.
    EXPECT_EQ(Shown(1, 2), QStringLiteral(" 7")) << "read back from the new file";
    EXPECT_FALSE(Ws().rosterChanged);

    // The confirmation is answered Yes, after which the file is gone, the combo returns to its
    // first entry and the grid is empty.
    Frame().Cmd删除名册->click();
    EXPECT_EQ(messages.takeFirst(), Text("NINSHIFOUQUEDINGYAOSHANCHUDANGQIANJILU"));
    EXPECT_FALSE(fs::exists(home_ / "MingCe" / "Class2.txt"));
    EXPECT_EQ(Frame().Comb名册->currentIndex(), 0);
    EXPECT_EQ(Frame().Comb名册->count(), entries);
    EXPECT_EQ(Grid().model()->rowCount(), 0);
}

TEST_F(RosterAreaWindow, ChoosingAnotherRosterOffersToSaveTheEditsFirst) {
    // The second file is written before the window is reopened, so it exists on disk when the new
    // window starts.
    test::WriteBytes(home_ / "MingCe" / "Other.txt", RosterFileText({"1"}));
    OpenWindow();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        ChooseEntry("Class.txt");
        // The paste marks the roster changed, which is what makes choosing another roster ask to
        // save it.
        Paste(QStringLiteral("1001\tLi\r\n"));
        QStringList asked;
        test::ModalDriver driver;
        driver.On("QMessageBox", [&](QWidget& box) {
            auto& message = *qobject_cast<QMessageBox*>(&box);
            asked << message.text();
            message.button(message.button(QMessageBox::Yes) ? (save ? QMessageBox::Yes : QMessageBox::No)
                                                            : QMessageBox::Ok)->click();
        });
        ChooseEntry("Other.txt");
        EXPECT_EQ(asked.value(0), Text("SHIFOUBAOCUNMINGCE"));
        EXPECT_EQ(Grid().model()->rowCount(), 1) << "the chosen roster is shown";
        const bool saved = test::ReadBytes(home_ / "MingCe" / "Class.txt").find("1001") != std::string::npos;
        EXPECT_EQ(saved, save);
        EXPECT_EQ(Ws().rosterChanged, !save);
        // The flag is reset so the next pass starts unchanged and choosing Class.txt again asks
        // nothing.
        Ws().rosterChanged = false;
    }
}

TEST_F(RosterAreaWindow, ARosterFileThatCannotBeReadKeepsTheRosterShown) {
    test::WriteBytes(home_ / "MingCe" / "Gone.txt", RosterFileText({"1"}));
    // The length is given explicitly because the bytes begin with a NUL, which would otherwise end
    // the string at once.
    test::WriteBytes(home_ / "MingCe" / "Garbage.txt", std::string("\x00\xff\"\x01,\r\n\xfe\x80", 9));
    OpenWindow();
    // The file is removed after the window has started, so Gone.txt can still be chosen but no
    // longer read.
    fs::remove(home_ / "MingCe" / "Gone.txt");

    QStringList messages;
    test::ModalDriver driver;
    test::CollectMessages(driver, messages);
    ChooseEntry("Gone.txt");
    EXPECT_EQ(messages, QStringList{Text("MINGCEWENJIANWUFADUQU")});
    // A read failure keeps the previous roster selected and shown with its five rows.
    EXPECT_EQ(Frame().Comb名册->currentText(), QStringLiteral("Class.txt"));
    EXPECT_EQ(Grid().model()->rowCount(), 5);

    ChooseEntry("Garbage.txt");
    EXPECT_EQ(Frame().Comb名册->currentText(), QStringLiteral("Garbage.txt"));
    EXPECT_EQ(Grid().model()->rowCount(), Ws().rosterCount);
    Frame().Cmd插入考生->click();
    // Unreadable content still loads as whatever rows it yields, and the grid and workspace counts
    // stay equal after an insert.
    EXPECT_EQ(Grid().model()->rowCount(), Ws().rosterCount) << "the window keeps working";
}

TEST(RosterGridModel, StaysConsistentAtTenThousandExaminees) {
    test::TempHome home(false);
    const AppContext context(home.Path());
    Workspace ws;
    // Numbers 1 to kMaxRosterRows fill the roster to its limit, so the last row's number is
    // "10000".
    for (int row = 1; row <= kMaxRosterRows; ++row) ws.roster.SetCell(row, kRosterNo, std::to_string(row));
    ws.rosterCount = kMaxRosterRows;
    RosterGridModel model(ws, context, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Refill();
    EXPECT_EQ(model.rowCount(), kMaxRosterRows);
    model.Highlight(10000);
    // Both calls take the 1-based row 10000, which is model index 9999; the unstored text shows
    // only until the next Refill.
    model.ShowNotStored(10000, 0, QStringLiteral("1"));
    EXPECT_EQ(model.index(9999, 0).data().toString(), QStringLiteral("1"));
    model.Refill();
    EXPECT_EQ(model.index(9999, 0).data().toString(), QStringLiteral("10000"));
    // The highlight outlives the Refill that replaced the unstored text with the stored number.
    EXPECT_EQ(model.index(9999, 1).data(Qt::BackgroundRole), QVariant(kHighlightColour));
}

}  // namespace
}  // namespace veltora
