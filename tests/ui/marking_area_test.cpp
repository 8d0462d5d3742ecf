// The marking area driven as a teacher drives it: a folder of rendered sheets marked,
// stopped and continued, sheets re-marked, deleted and cleared, numbers corrected in the
// list, the list sorted and searched, and the main window closed.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "files/file_lists.h"
#include "recognition/image_file.h"
#include "reports/qt/overlay_painter.h"
#include "reports/qt/qimage_raster.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/marking_area.h"
#include "ui/marking_frame.h"
#include "ui/marking_list_model.h"
#include "ui/qt_text.h"
#include "ui/roster_frame.h"
#include "ui/scores_frame.h"
#include "drawn_sheet.h"
#include "ui_test_support.h"
#include "workflow/marking_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Examinee numbers of the class: sheets 5 and 12 share one, sheet 9 carries the invalid 0.
std::string NumberOf(int sheet) {
    // Sheet 12 is given the number 20250305, which sheet 5 also gets from the formula below
    // (20250300 + 5). That gives the class exactly one duplicate pair. Sheet 9 gets "0", the one
    // invalid number.
    if (sheet == 12) return "20250305";
    if (sheet == 9) return "0";
    // Every other sheet n gets 20250300 + n. For example, sheet 7 gives 20250307 and sheet 20
    // gives 20250320.
    return std::to_string(20250300 + sheet);
}

// Twenty rendered sheets, drawn once for the whole test program and removed at its end.
const fs::path& ClassFolder() {
    // Both locals are static, so the sheets are drawn on the first call only. Every later call,
    // from any test, returns the same folder.
    static const test::TempHome images(false);
    static const fs::path folder = [] {
        // Drawing uses a context over the assembled test home, so the folder does not depend on
        // any fixture's own home.
        const AppContext context(test::AssembledHome());
        // Odd sheets answer "A,B,C,D" and even sheets "B,B,C". Later tests rely on this: 20250301
        // carries four answers and 20250302 leaves question 4 blank.
        for (int sheet = 1; sheet <= 20; ++sheet) {
            const QImage drawn =
                test::DrawnSheet(context, NumberOf(sheet), sheet % 2 ? "A,B,C,D" : "B,B,C", static_cast<std::uint32_t>(sheet));
            // "s%02d.bmp" is at most 7 characters plus the terminator, so 16 bytes is enough. The
            // zero padding keeps s01 to s20 in order when listed by name.
            char name[16];
            std::snprintf(name, sizeof name, "s%02d.bmp", sheet);
            // EXPECT rather than ASSERT is used because the lambda must return a path. A failed
            // save is reported, but the folder is still handed out.
            EXPECT_TRUE(SaveBmp(ToRaster(drawn), images / name));
        }
        return images.Path();
    }();
    return folder;
}

// Callers only pass widgets the driver matched as "QMessageBox", because the cast result is
// dereferenced without a check.
void ClickMessageButton(QWidget& box, QMessageBox::StandardButton button) {
    qobject_cast<QMessageBox*>(&box)->button(button)->click();
}

QString MessageText(QWidget& box) { return qobject_cast<QMessageBox*>(&box)->text(); }

// Each test gets its own temporary home, a private copy of the class folder and a main window
// already on the marking area.
class MarkingAreaWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path& source = ClassFolder();
        // The copy is per test, so tests that delete images or rewrite the folder leave the shared
        // drawn sheets untouched.
        fs::copy(source, folder_);
        ASSERT_NO_FATAL_FAILURE(test::OpenMarkingArea(window_));
    }

    MarkingFrame& Frame() { return *window_.Frame3; }
    MarkingListModel& List() { return window_.MarkingCommands().ListModel(); }
    Workspace& Ws() { return window_.Tables(); }
    std::string Text(std::string_view key) const { return context_.LangText("main", key); }
    // Rows are 1-based here and shifted to the model's 0-based index. Column 2 holds the examinee
    // number and column 1 the status text.
    QString Cell(int row, int column) { return List().index(row - 1, column).data().toString(); }
    QVariant Tint(int row) { return List().index(row - 1, 1).data(Qt::BackgroundRole); }
    // Returns the first, that is the upper, matching row, or 0 when no row has the number. The
    // lookup test compares against this upper row.
    int RowOfNumber(const std::string& number) {
        for (int row = 1; row <= List().rowCount(); ++row)
            if (Cell(row, 2) == ToQString(number)) return row;
        return 0;
    }
    // Compares each entry's status with the translated text of the key. The bool from each
    // comparison adds 0 or 1 to the count.
    int CountStatus(std::string_view key) {
        int count = 0;
        for (int e = 1; e <= Ws().MarkCount(); ++e) count += Ws().Rec(e, kRecStatus) == Text(key);
        return count;
    }
    // Marks the class folder through the batch button, the folder dialog answered.
    void MarkFolder(std::function<void()> afterSecondSheet = {}) {
        // The driver answers modal dialogs raised while the batch click runs.
        test::ModalDriver driver;
        test::AnswerFolderDialog(driver, folder_);
        // When no callback is given, this connection stays empty and the disconnect below does
        // nothing.
        QMetaObject::Connection stopper;
        if (afterSecondSheet) {
            // The progress value reaches 2 once the second sheet is done, so the callback runs at
            // that point. [=] copies the std::function into the slot.
            stopper = QObject::connect(Frame().Shape进度条, &QProgressBar::valueChanged, [=](int done) {
                if (done == 2) afterSecondSheet();
            });
        }
        // The batch runs inside this click. The stop callback therefore fires during it, and the
        // counts are final when it returns.
        Frame().Cmd打开答题卡文件夹成批阅卷->click();
        // Disconnecting keeps a later continue, whose progress may pass 2 again, from stopping the
        // batch a second time.
        QObject::disconnect(stopper);
        // The finished tip takes the keyboard while it is shown; the teacher goes on once
        // it has gone.
        if (auto* tip = window_.findChild<QWidget*>(QStringLiteral("FormTiShi"))) tip->close();
        // The window is made active again, and the test waits for that, so later mouse and key
        // events reach it.
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // Declaration order matters. The folder, context and window are all built from home_, and the
    // window is destroyed before the context and home it uses.
    test::TempHome home_;
    fs::path folder_ = home_ / "class";
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
};

TEST_F(MarkingAreaWindow, BatchStopsAfterTheCurrentSheetAndContinuesWithTheRest) {
    // Stop starts disabled and is enabled only while a batch runs.
    EXPECT_FALSE(Frame().Cmd终止阅卷->isEnabled());
    bool stopEnabledDuringBatch = false;
    MarkFolder([&] {
        // This is sampled at sheet 2: Stop is enabled while Cmd4, a button outside the marking
        // frame, is disabled.
        stopEnabledDuringBatch = Frame().Cmd终止阅卷->isEnabled() && !window_.Cmd4->isEnabled();
        Frame().Cmd终止阅卷->click();
    });
    EXPECT_TRUE(stopEnabledDuringBatch) << "only Stop acts while a batch runs";
    EXPECT_FALSE(Frame().Cmd终止阅卷->isEnabled());
    // All 20 sheets are listed even though marking stopped after two.
    ASSERT_EQ(List().rowCount(), 20);
    // Stopping at progress 2 leaves only sheets 1 and 2 marked, and both are normal.
    EXPECT_EQ(CountStatus(kStatusNormalKey), 2);
    EXPECT_EQ(Frame().Lab阅卷进度数字化指示->text(), ToQString(Text(kSheetCountKey) + ":20"));

    // Continuing marks the other 18. The totals are 17 normal, 2 duplicates (sheets 5 and 12) and
    // 1 invalid (sheet 9): 17 + 2 + 1 = 20.
    Frame().Cmd继续阅卷->click();
    EXPECT_EQ(CountStatus(kStatusNormalKey), 17);
    EXPECT_EQ(CountStatus(kStatusDuplicateKey), 2);
    EXPECT_EQ(CountStatus(kStatusInvalidKey), 1);
    // Spot-checks the first, a middle and the last sheet.
    for (int sheet : {1, 7, 20}) EXPECT_NE(RowOfNumber(NumberOf(sheet)), 0) << sheet;
}

TEST_F(MarkingAreaWindow, DamagedImagesAreListedAsNotRecognisableWithoutAMessage) {
    // The copied class folder is replaced by three unreadable files and one good sheet.
    fs::remove_all(folder_);
    // A BMP header claiming 60000 x 60000 pixels, a damaged JPEG and an empty file.
    std::string huge("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x60\xEA\0\0\x60\xEA\0\0\x01\0\x18\0", 30);
    huge.resize(54, '\0');
    test::WriteBytes(folder_ / "huge.bmp", huge);
    test::WriteBytes(folder_ / "damaged.jpg", std::string("\xFF\xD8\xFF\xE0 cut", 8));
    test::WriteBytes(folder_ / "empty.jpg", "");
    // The one good sheet gives the single normal row counted below.
    fs::copy(ClassFolder() / "s01.bmp", folder_ / "s01.bmp");
    QStringList messages;
    test::ModalDriver driver;
    // Any message box text is recorded, and the test expects none.
    test::CollectMessages(driver, messages);
    MarkFolder();
    EXPECT_TRUE(messages.isEmpty()) << "no dialog interrupts a batch";
    // Four rows: three unreadable files and one normal sheet, so every file is listed.
    EXPECT_EQ(List().rowCount(), 4);
    EXPECT_EQ(CountStatus(kStatusUnreadableKey), 3);
    EXPECT_EQ(CountStatus(kStatusNormalKey), 1);
}

TEST_F(MarkingAreaWindow, DuplicateAndInvalidNumbersAreTintedAndACorrectedNumberClearsTheDuplicate) {
    MarkFolder();
    // Number "0" belongs to sheet 9.
    const int invalid = RowOfNumber("0");
    ASSERT_NE(invalid, 0);
    EXPECT_EQ(Tint(invalid).value<QColor>(), kAbnormalRowColour);
    std::vector<int> duplicates;
    for (int row = 1; row <= 20; ++row)
        if (Cell(row, 2) == QStringLiteral("20250305")) duplicates.push_back(row);
    ASSERT_EQ(duplicates.size(), 2u);
    for (int row : duplicates) EXPECT_EQ(Tint(row).value<QColor>(), kAbnormalRowColour);
    // 20250301 is an ordinary sheet, so its row keeps the normal colour.
    EXPECT_EQ(Tint(RowOfNumber("20250301")).value<QColor>(), kNormalRowColour);

    // Click the number cell of the second duplicate, type a new number, leave the cell.
    QTableView* grid = Frame().Grid阅卷情况;
    // duplicates[1] is the lower of the two rows. The minus one converts it to the model's 0-based
    // row.
    const QModelIndex cell = List().index(duplicates[1] - 1, 2);
    // Scrolling first puts the cell inside the viewport, so its visual rectangle is a point that
    // can be clicked.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QLineEdit* editor = Frame().Text阅卷情况;
    ASSERT_TRUE(editor->isVisible());
    // The editor is laid exactly over the clicked cell.
    EXPECT_EQ(editor->geometry(), grid->visualRect(cell));
    // Selecting all makes the typing replace the old number instead of appending to it.
    editor->selectAll();
    QTest::keyClicks(editor, "20250312");
    EXPECT_EQ(Cell(duplicates[1], 2), QStringLiteral("20250312")) << "every keystroke is stored";
    // Moving focus to the search box ends the edit. processEvents lets the focus change be handled
    // before the checks.
    Frame().Text按考号查找->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    // No sheet has 20250312, because sheet 12 was numbered 20250305. The new number is unique, so
    // no duplicate is left.
    EXPECT_EQ(CountStatus(kStatusDuplicateKey), 0);
    // The untouched sheet loses its duplicate status as well.
    EXPECT_EQ(Cell(duplicates[0], 1), ToQString(Text(kStatusNormalKey))) << "the other sheet is redrawn too";
}

TEST_F(MarkingAreaWindow, RemarkDeleteAndClearAll) {
    MarkFolder();
    QStringList questions;
    test::ModalDriver driver;
    bool deleteFile = false;
    // One handler serves both deletions. It answers Yes only while deleteFile is set, and records
    // each question's text.
    driver.On("QMessageBox", [&](QWidget& box) {
        questions << MessageText(box);
        ClickMessageButton(box, deleteFile ? QMessageBox::Yes : QMessageBox::No);
    });

    window_.MarkingCommands().SelectRow(3);
    // markOrder maps a 1-based list row to its workspace entry, as SelectRow and this index are
    // used together.
    const int entry = Ws().markOrder[3];
    // The score is cleared so that a non-empty score afterwards shows the sheet was marked again.
    Ws().SetRec(entry, kRecScore, "");
    Frame().Cmd单张阅卷->click();
    EXPECT_FALSE(Ws().Rec(entry, kRecScore).empty()) << "re-marked";
    // The re-marked row stays highlighted.
    EXPECT_EQ(List().HighlightedRow(), 3);
    EXPECT_EQ(Tint(3).value<QColor>(), kHighlightColour);

    // The image path is read before the click, since the row's record is gone afterwards.
    const auto deleteRow = [&](int row, bool withFile) {
        deleteFile = withFile;
        window_.MarkingCommands().SelectRow(row);
        const fs::path file = Ws().Rec(Ws().markOrder[static_cast<std::size_t>(row)], kRecImage);
        Frame().Cmd删除图像文件->click();
        return file;
    };
    // Answering No removes the row (20 to 19) but keeps the file.
    const fs::path kept = deleteRow(2, false);
    EXPECT_EQ(Ws().MarkCount(), 19);
    EXPECT_TRUE(fs::exists(kept));
    // Answering Yes removes the row (19 to 18) and deletes the file.
    const fs::path removed = deleteRow(5, true);
    EXPECT_EQ(Ws().MarkCount(), 18);
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_EQ(List().rowCount(), 18);
    // After row 5 is deleted, the test expects row 4 to be current.
    EXPECT_EQ(window_.MarkingCommands().CurrentRow(), 4);
    ASSERT_EQ(questions.size(), 2);
    // The second question ends with the path of the file it would delete.
    EXPECT_TRUE(questions[1].endsWith(PathToQString(removed)));

    Frame().Cmd删除全部图像->click();
    EXPECT_EQ(List().rowCount(), 0);
    EXPECT_EQ(Frame().Grid考生答案->model()->rowCount(), 0);
    EXPECT_FALSE(Frame().Picture2->HasImage());
    // Of the 20 copied files, only the one deleted with its row is gone, giving 19. Clearing the
    // list deletes no files.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 19) << "no file deleted";
}

TEST_F(MarkingAreaWindow, HeaderClicksToggleTheDirectionAndLookupFindsTheUpperOfTwoEqualNumbers) {
    MarkFolder();
    QHeaderView* header = Frame().Grid阅卷情况->horizontalHeader();
    // Reads the number cells of the first and last rows.
    const auto firstNumbers = [&] { return std::pair{Cell(1, 2), Cell(20, 2)}; };
    // sectionClicked is a signal, so emitting it runs the sort directly without a mouse click.
    header->sectionClicked(2);
    const auto once = firstNumbers();
    header->sectionClicked(2);
    const auto twice = firstNumbers();
    // A second click reverses the order, so the first and last numbers swap places.
    EXPECT_EQ(once.first, twice.second);
    EXPECT_EQ(once.second, twice.first);
    // Numbers sort as text: "0" first in ascending order.
    EXPECT_TRUE(once.first == QStringLiteral("0") || twice.first == QStringLiteral("0"));

    // 20250305 is shared by sheets 5 and 12.
    Frame().Text按考号查找->setText(QStringLiteral("20250305"));
    Frame().Cmd按考号查找->click();
    const int found = window_.MarkingCommands().CurrentRow();
    EXPECT_EQ(found, RowOfNumber("20250305")) << "the upper of the two";
    // rowAt(0) is the 0-based row at the top of the viewport, hence found - 1.
    EXPECT_EQ(Frame().Grid阅卷情况->rowAt(0), found - 1) << "scrolled to the top";
    EXPECT_TRUE(Frame().Text阅卷情况->isVisible());
    EXPECT_EQ(Frame().Lab考生考号->text(), QStringLiteral("20250305"));
    EXPECT_TRUE(Frame().Picture2->HasImage());
    // The answer grid has one row per question of the paper.
    EXPECT_EQ(Frame().Grid考生答案->model()->rowCount(), Ws().paper.testTotal);
}

TEST_F(MarkingAreaWindow, AMissingNumberShowsTheTipAndAMissingFileClearsTheView) {
    MarkFolder();
    // 99999999 is no sheet's number, since every sheet is "0" or 202503xx.
    Frame().Text按考号查找->setText(QStringLiteral("99999999"));
    Frame().Cmd按考号查找->click();
    auto* tip = window_.findChild<QWidget*>(QStringLiteral("FormTiShi"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());

    window_.MarkingCommands().SelectRow(1);
    EXPECT_TRUE(Frame().Picture2->HasImage());
    // The image behind row 2 is deleted before that row is chosen.
    fs::remove(Ws().Rec(Ws().markOrder[2], kRecImage));
    window_.MarkingCommands().SelectRow(2);
    EXPECT_FALSE(Frame().Picture2->HasImage());
}

TEST_F(MarkingAreaWindow, OneWheelNotchPagesTheListAndOtherTurnsAreLeftAlone) {
    MarkFolder();
    // A fixed size makes the number of rows per page, and so the expected bar values, the same on
    // every run.
    window_.resize(900, 600);
    QApplication::processEvents();
    QTableView* grid = Frame().Grid阅卷情况;
    QScrollBar* bar = grid->verticalScrollBar();
    // Starting at the top makes the bar values absolute.
    bar->setValue(0);
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at = grid->viewport()->rect().center();
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers the wheel event synchronously, so the bar has moved when the call
        // returns.
        QApplication::sendEvent(grid->viewport(), &wheel);
    };
    // A delta of -120 is one notch away from the user and moves the list down. At this size the
    // bar is expected to move by 4, and +120 brings it back to 0.
    turn(-120, Qt::NoModifier);
    EXPECT_EQ(bar->value(), 4);
    turn(120, Qt::NoModifier);
    EXPECT_EQ(bar->value(), 0);
    turn(-120, Qt::ControlModifier);
    // A turn with Ctrl held is not treated as a page, so the bar ends anywhere but 4.
    EXPECT_NE(bar->value(), 4) << "a turn with Ctrl held is not a page";
}

TEST_F(MarkingAreaWindow, TheSheetViewSwitchesBetweenItsTwoSizes) {
    MarkFolder();
    SheetView* view = Frame().Picture2;
    // The small geometry is recorded so the later shrink can be compared exactly.
    const QRect small = view->geometry();
    EXPECT_TRUE(Frame().rect().contains(small));
    // A click enlarges the view to more than twice its area and changes its tooltip.
    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_GT(view->width() * view->height(), small.width() * small.height() * 2);
    EXPECT_EQ(view->toolTip(), ToQString(context_.LangText("TOOLTIP", "YUEJUANTU2")));
    // The menu action restores exactly the small geometry.
    Frame().MNU放大缩小->trigger();
    EXPECT_EQ(view->geometry(), small);
}

TEST_F(MarkingAreaWindow, TheRosterAndScoresAreasShowTheTables) {
    MarkFolder();
    // Cmd2 opens the roster area and Cmd4 the scores area. Both are checked against the workspace
    // counts.
    window_.Cmd2->click();
    EXPECT_EQ(window_.Frame2->Grid名册->model()->rowCount(), Ws().rosterCount);
    window_.Cmd4->click();
    const QAbstractItemModel& results = *window_.Frame4->Grid考生成绩->model();
    ASSERT_GT(Ws().resultCount, 0);
    EXPECT_EQ(results.rowCount(), Ws().resultCount);
    // Column 3 of the results holds the place, so a ranked list starts at 1.
    EXPECT_EQ(results.index(0, 3).data().toString(), QStringLiteral("1")) << "ranked: the first row is place 1";
    EXPECT_EQ(window_.Frame4->Grid考试成绩->model()->rowCount(), Ws().paper.testTotal);
    QTableWidget& statistics = *window_.Frame4->Grid考试成绩统计;
    // In the statistics table, row 0 of the first column holds the label and row 1 the value.
    EXPECT_EQ(statistics.item(0, 0)->text(), ToQString(Text("PINGJUNFEN")));
    EXPECT_FALSE(statistics.item(1, 0)->text().trimmed().isEmpty()) << "the average";
}

// The window's scanner starts SANE once, so each configuration needs a window of its own.
void ExpectScannerMarkingEndsWith(MainWindow& window, const std::string& backends, const QString& message) {
    // In SANE's dll.conf, an empty list loads no backend and "test" loads the test backend.
    // test.conf gives that backend one gray 8-bit device at resolution 25.
    test::WriteBytes(test::SaneConfigFolder() / "dll.conf", backends);
    test::WriteBytes(test::SaneConfigFolder() / "test.conf", "number_of_devices 1\nmode Gray\ndepth 8\nresolution 25\n");
    QStringList messages;
    test::ModalDriver driver;
    test::CollectMessages(driver, messages);
    // The click runs scanner marking to its end, with any message collected.
    window.Frame3->Cmd自动阅卷->click();
    EXPECT_EQ(messages, QStringList{message}) << "one message, once";
    // After the message the button is usable again and nothing has been marked.
    EXPECT_TRUE(window.Frame3->Cmd自动阅卷->isEnabled());
    EXPECT_EQ(window.Tables().MarkCount(), 0);
}

TEST_F(MarkingAreaWindow, ScannerMarkingWithoutAScannerSaysSoOnce) {
    // The expected message carries two leading spaces before the translated text.
    ExpectScannerMarkingEndsWith(window_, "", ToQString("  " + Text(kImageDeviceNeededKey)));
}

TEST_F(MarkingAreaWindow, ScannerMarkingEndsAtAPageThatIsNoSheet) {
    // The test scanner's page is a test picture, not an answer sheet.
    ExpectScannerMarkingEndsWith(window_, "test\n", ToQString(Text(kCheckSheetOrDeviceKey)));
}

// ---- Closing ---------------------------------------------------------------------------

TEST_F(MarkingAreaWindow, TheWindowGoesSafelyWithItsEditorOpen) {
    // A separate window is used so it can be destroyed in the middle of the test while its editor
    // has focus.
    auto window = std::make_unique<MainWindow>(context_);
    // Uses the same paper entry as the fixture's window.
    window->ChoosePaperEntry(window_.Lists().papers.selected);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The sheet is appended to the tables without marking it, so the list has one row to edit.
    window->Tables().AppendSheet((folder_ / "s01.bmp").string());
    window->Cmd3->click();
    QTableView* grid = window->Frame3->Grid阅卷情况;
    // Clicking the number cell of the only row opens the editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
    ASSERT_TRUE(window->Frame3->Text阅卷情况->hasFocus());
    // Nothing is checked after this. The test passes when the destruction completes.
    window.reset();  // the editor loses the focus while the window's tables still exist
}

TEST_F(MarkingAreaWindow, ClosingAsksExactlyTheRightQuestions) {
    // The first box is answered with toExit and every later box with No. The lambda returns the
    // questions in the order they were asked.
    const auto close = [&](QMessageBox::StandardButton toExit) {
        QStringList asked;
        test::ModalDriver driver;
        driver.On("QMessageBox", [&](QWidget& box) {
            asked << MessageText(box);
            ClickMessageButton(box, asked.size() == 1 ? toExit : QMessageBox::No);
        });
        window_.close();
        return asked;
    };
    const QString exit = ToQString(Text("SHIFOUEXIT"));
    // With No to the exit question, nothing further is asked and the window stays open.
    EXPECT_EQ(close(QMessageBox::No), QStringList{exit});
    EXPECT_TRUE(window_.isVisible()) << "No keeps the window";

    // Even with the paper marked as changed, No to exit ends the closing before any save question.
    window_.Tables().paperChanged = true;
    window_.Tables().scoresChanged = false;
    EXPECT_EQ(close(QMessageBox::No), QStringList{exit});
    // Opening the scores area always makes the scores a question.
    window_.Cmd4->click();
    window_.Cmd3->click();
    // Yes to exit then asks to save the paper and then the scores, and each is answered No.
    EXPECT_EQ(close(QMessageBox::Yes),
              (QStringList{exit, ToQString(Text("SHIFOUBAOCUNDAAN")), ToQString(Text("SHIFOUBAOCUNCHENGJI"))}));
    EXPECT_FALSE(window_.isVisible());
    // Reading the file lists again from the home shows the chosen paper was stored on closing.
    EXPECT_EQ(FillFileLists(context_).papers.SelectedEntry(), test::kSamplePaper) << "the chosen paper is remembered";
}

// Pixels of the shown sheet view in the colour of `tone`.
int PixelsOfTone(QWidget& view, CellTone tone) {
    // grab renders the widget as it is shown, including any overlay.
    const QImage shown = view.grab().toImage();
    const QColor want = ToneColour(tone);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor seen = shown.pixelColor(x, y);
            // A pixel matches when its three channel differences add up to less than 40. Off by
            // 15, 10 and 5 sums to 30 and counts; off by 20 in each sums to 60 and does not.
            count += std::abs(seen.red() - want.red()) + std::abs(seen.green() - want.green()) +
                         std::abs(seen.blue() - want.blue()) < 40;
        }
    return count;
}

TEST_F(MarkingAreaWindow, ThePopupShowsWhatTheRecogniserSawWithoutTouchingTheMarking) {
    MarkFolder();
    // Applying the language sets the toggle's text, which the check below compares.
    window_.ApplyLanguage();
    QAction* toggle = Frame().MNU显示识别结果;
    EXPECT_TRUE(Frame().MNU选定图象弹出菜单->actions().contains(toggle));
    EXPECT_TRUE(toggle->isEnabled() && toggle->isCheckable() && !toggle->isChecked());
    EXPECT_EQ(toggle->text(), ToQString(Text("XIANSHISHIBIEJIEGUO")));
    const int row = RowOfNumber("20250301");  // answers A,B,C,D against the key D,B,C,B
    window_.MarkingCommands().SelectRow(row);
    SheetView& view = *Frame().Picture2;
    // Before the toggle is on, the picture has no pixels in the wrong-answer colour.
    EXPECT_EQ(PixelsOfTone(view, CellTone::kWrong), 0);
    const int entry = Ws().markOrder[static_cast<std::size_t>(row)];
    const std::string score = Ws().Rec(entry, kRecScore);
    // A copy of the recogniser is kept to show afterwards that showing the overlay did not change
    // it.
    const Recogniser before = window_.Marking().recogniser;

    toggle->trigger();
    ASSERT_TRUE(view.Overlay() && view.Overlay()->recognised);
    const SheetOverlay& overlay = *view.Overlay();
    ASSERT_EQ(overlay.questions.size(), static_cast<std::size_t>(Ws().paper.testTotal));
    // Question 1 read A with key D: option 0 is wrong and option 3 is the key. Question 2 read B
    // with key B, so it is filled.
    EXPECT_EQ(overlay.questions[0].options[0].tone, CellTone::kWrong) << "A read, D is the key";
    EXPECT_EQ(overlay.questions[0].options[3].tone, CellTone::kKey);
    EXPECT_EQ(overlay.questions[1].options[1].tone, CellTone::kFilled);
    EXPECT_GT(PixelsOfTone(view, CellTone::kWrong), 0) << "red rings on the picture";
    // The score and the recogniser's darkness are the same as before the overlay.
    EXPECT_EQ(Ws().Rec(entry, kRecScore), score);
    EXPECT_EQ(window_.Marking().recogniser.Darkness().At(1, 1), before.Darkness().At(1, 1));

    // The next sheet chosen is read again; switched off, the picture is plain.
    const int other = RowOfNumber("20250302");  // answers B,B,C
    // While the toggle is on, selecting another sheet reads that sheet again.
    window_.MarkingCommands().SelectRow(other);
    ASSERT_TRUE(view.Overlay());
    EXPECT_EQ(view.Overlay()->questions[3].options[1].tone, CellTone::kKey) << "question 4 left blank, key B";
    // The second trigger switches the toggle off, which removes the overlay and its colouring.
    toggle->trigger();
    EXPECT_FALSE(view.Overlay());
    EXPECT_EQ(PixelsOfTone(view, CellTone::kWrong), 0);
}

TEST_F(MarkingAreaWindow, TheListIsMarkedUpIntoAFolderOffTheWindowThread) {
    MarkFolder();
    // The output folder exists before the dialog is answered with it.
    const fs::path out = home_ / "marked-up";
    fs::create_directories(out);
    QStringList messages;
    test::ModalDriver driver;
    test::AnswerFolderDialog(driver, out);
    test::CollectMessages(driver, messages);
    QPushButton* command = Frame().Cmd导出批注答题卡;
    EXPECT_TRUE(command->isVisible() && command->isEnabled());
    // The click returns while the export still runs. Stop is enabled and the command stays
    // disabled until the end.
    command->click();
    EXPECT_TRUE(Frame().Cmd终止阅卷->isEnabled()) << "the window keeps running and can stop it";
    EXPECT_FALSE(command->isEnabled());
    // Waits up to 120000 ms for the finishing message.
    ASSERT_TRUE(test::WaitUntil([&] { return !messages.isEmpty(); }, 120000));
    EXPECT_TRUE(command->isEnabled());
    // The message begins with the translated text followed by ": 20", matching the 20 files
    // checked below.
    EXPECT_TRUE(messages.front().startsWith(ToQString(Text("BIAOZHUDATIKAYIBAOCUN") + ": 20"))) << messages.front().toStdString();
    int written = 0;
    for (const auto& file : fs::directory_iterator(out)) {
        std::string error;
        // Every file written must load back as an image.
        const std::optional<Raster> image = LoadImageFile(file.path(), &error);
        EXPECT_TRUE(image) << file.path() << ": " << error;
        written += image ? 1 : 0;
    }
    EXPECT_EQ(written, 20);
}

TEST(MarkingListModel, StaysConsistentAtTenThousandSheets) {
    test::TempHome home(false);
    const AppContext context(home.Path());
    Workspace ws;
    // One entry is appended per allowed sheet, each with its own path.
    for (int sheet = 1; sheet <= kMaxSheets; ++sheet) ws.AppendSheet("/images/" + std::to_string(sheet) + ".jpg");
    // Only entry 9999 gets an abnormal status.
    ws.SetRec(9999, kRecStatus, "not recognised");
    MarkingListModel model(ws, context, nullptr);
    // In Fatal mode the tester aborts on any model inconsistency during the refill and the calls
    // that follow.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Refill();
    EXPECT_EQ(model.rowCount(), kMaxSheets);
    // The highlight moves from entry 9999 to entry 10000. The model index 9999 is 10000's row, and
    // index 9998 is the row it left.
    model.Highlight(9999);
    model.Highlight(10000);
    EXPECT_EQ(model.index(9999, 0).data(Qt::BackgroundRole).value<QColor>(), kHighlightColour);
    EXPECT_FALSE(model.index(9998, 0).data(Qt::BackgroundRole).isValid()) << "the row the highlight left";
    // Redrawing the 1-based row 9999 (model index 9998) applies the abnormal tint that its status
    // calls for.
    model.RedrawRow(9999);
    EXPECT_EQ(model.index(9998, 0).data(Qt::BackgroundRole).value<QColor>(), kAbnormalRowColour);
    // RowOfEntry answers with a 1-based row.
    EXPECT_EQ(model.RowOfEntry(10000), 10000);
    // Column 0 shows the image path.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("/images/1.jpg"));
}

}  // namespace
}  // namespace veltora
