// The scores area as a teacher uses it: a marked class merged, ranked and analysed as the
// command-line tool does it, the lists sorted by their headings, and score sets saved,
// reopened, refused and found incomplete.
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include <map>

#include "app/number_text.h"
#include "cli/tool_run.h"
#include "files/file_lists.h"
#include "recognition/image_file.h"
#include "reports/qt/qimage_raster.h"
#include "scoring/paper_file.h"
#include "ui/marking_frame.h"
#include "ui/qt_text.h"
#include "drawn_sheet.h"
#include "scores_window.h"
#include "workflow/file_command_keys.h"

namespace veltora::test {
namespace {

namespace fs = std::filesystem;

// Seven sheets: six pupils of the sample roster (two of them with the same answers) and
// one number that is not on it.
const fs::path& ClassFolder() {
    // The images stay for the rest of the program, so every test copies the same drawn sheets.
    static const TempHome images(false);  // removed when the program ends
    // Drawn once, on the first call; later calls return the same folder.
    static const fs::path folder = [] {
        const AppContext context(AssembledHome());
        // Examinee number and the answers marked on its sheet, comma-separated; 20250306 gets no
        // answers and 20250399 is the number not on the roster.
        const std::vector<std::pair<std::string, std::string>> sheets = {
            {"20250301", "A,B,C,D"},     {"20250302", "B,B,C"},        {"20250303", "C,C,C,C,C,C"},
            {"20250304", "A,B,C,D"},     {"20250305", "D,C,B,A,A,A"},  {"20250306", ""},
            {"20250399", "A,A,A,A,A,A,A,A"},
        };
        for (const auto& [number, answers] : sheets)
            EXPECT_TRUE(SaveBmp(ToRaster(DrawnSheet(context, number, answers)), images / ("s" + number + ".bmp")));
        return images.Path();
    }();
    return folder;
}

// Terminal columns of a text as the tool pads them: characters beyond U+07FF take two.
int DisplayWidth(QChar c) { return c.unicode() >= 0x800 ? 2 : 1; }

// The cells of a padded line, cut at the terminal columns where the headings start.
QStringList CutAt(const QString& line, const std::vector<int>& starts) {
    // One cell per heading, filled character by character.
    QStringList cells;
    for (std::size_t c = 0; c < starts.size(); ++c) cells << QString();
    int at = 0;
    for (const QChar ch : line) {
        std::size_t c = 0;
        while (c + 1 < starts.size() && at >= starts[c + 1]) ++c;
        cells[static_cast<int>(c)] += ch;
        // Columns, not characters, decide the cell, so a wide character advances two.
        at += DisplayWidth(ch);
    }
    // The padding is dropped, so a cell holds just its text.
    for (QString& cell : cells) cell = cell.trimmed();
    return cells;
}

// Terminal columns where headings begin: the first character, or any non-space after two spaces,
// so a single space inside a heading keeps it whole. Example: "名次  Total" gives {0, 6}, since 名次
// takes columns 0 to 3 and the two spaces take 4 and 5.
std::vector<int> HeadingStarts(const QString& line) {
    std::vector<int> starts;
    int at = 0;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char(' ') && (i == 0 || (i >= 2 && line.mid(i - 2, 2) == QStringLiteral("  "))))
            starts.push_back(at);
        at += DisplayWidth(line[i]);
    }
    return starts;
}

// What the tool prints: the results rows in rank order, then the statistics as (label,
// value) pairs in the order of the statistics grid, the score bands included.
struct ToolTables {
    std::vector<QStringList> results;
    std::vector<std::pair<QString, QString>> statistics;
    std::vector<std::pair<QString, QString>> bands;
};

// Expects the tool's layout: a heading line at index 2, the result rows up to a blank line, then
// the statistics up to the next blank line or the end.
ToolTables ParseToolOutput(const std::string& output) {
    const QStringList lines = QString::fromStdString(output).split(QLatin1Char('\n'));
    ToolTables tables;
    int line = 2;  // after "Sheets: ..." and a blank line
    const std::vector<int> starts = HeadingStarts(lines[line]);
    // Each result row is cut at the heading columns into its cells.
    for (++line; !lines[line].isEmpty(); ++line) tables.results.push_back(CutAt(lines[line], starts));
    for (++line; line < lines.size() && !lines[line].isEmpty(); ++line) {
        const QString text = lines[line].trimmed();
        // Indented lines are score bands: the value is the last word and the label is everything
        // before it, so "  A band  3" gives ("A band", "3").
        if (lines[line].startsWith(QStringLiteral("  "))) {
            const auto last = text.lastIndexOf(QLatin1Char(' '));
            tables.bands.emplace_back(text.left(last).trimmed(), text.mid(last + 1));
        } else if (const auto gap = text.indexOf(QLatin1Char(' ')); gap > 0) {
            tables.statistics.emplace_back(text.left(gap), text.mid(gap).trimmed());
        }
    }
    return tables;
}

// Rows in the order shown.
std::vector<QStringList> Rows(const QAbstractItemModel& model) {
    std::vector<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        // Rows in the model's current order, so after a heading click they come out sorted; cells
        // are trimmed of padding.
        for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString().trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// Rows in any order: examinees with equal totals share a rank and may be listed either way.
std::vector<QStringList> RowSet(const QAbstractItemModel& model) {
    // Sorted, so two lists compare equal whatever the order of their tied rows.
    std::vector<QStringList> rows = Rows(model);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString GridText(QTableWidget& grid, int row) {
    const QTableWidgetItem* item = grid.item(row, 0);
    // In the statistics grid, column 0 holds both labels and values; a row without an item reads
    // as an empty string.
    return item ? item->text().trimmed() : QString();
}

void AnswerInputBox(ModalDriver& driver, const QString& name) {
    // Answers the dialog named InputBox with `name` and accepts it, even when the name is empty.
    driver.On("InputBox", [name](QWidget& box) {
        auto& input = *qobject_cast<QInputDialog*>(&box);
        input.setTextValue(name);
        input.accept();
    });
}

class ScoresAreaWindow : public ScoresWindow {
protected:
    // The combo box of saved score sets; ChooseSet accepts only entries after the first one.
    QComboBox& Sets() { return *Frame().Cmb选择打开成绩; }
    void ChooseSet(const QString& entry) {
        const int position = Sets().findText(entry);
        ASSERT_GT(position, 0) << entry.toStdString();
        Sets().setCurrentIndex(position);
        // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
        // emitted here.
        emit Sets().activated(position);
    }
    // Saves the current scores as `name` through "Save as", answering the questions.
    QStringList SaveAs(const QString& name) {
        QStringList messages;
        // The driver lives only during the click, so its handlers stop when SaveAs returns; every
        // message box shown meanwhile is collected and confirmed.
        ModalDriver driver;
        AnswerInputBox(driver, name);
        CollectMessages(driver, messages);
        Frame().Cmd成绩另保存为->click();
        return messages;
    }
    fs::path SetFolder() const { return home_ / "ChengJi"; }
};

TEST_F(ScoresAreaWindow, AMarkedClassShowsWhatTheCommandLineToolPrints) {
    const fs::path folder = home_ / "class";
    // Marking works on a copy in this test's home.
    fs::copy(ClassFolder(), folder);
    window_.Cmd3->click();
    ASSERT_EQ(window_.CurrentArea(), WorkArea::Marking);
    {
        ModalDriver driver;
        AnswerFolderDialog(driver, folder);
        window_.Frame3->Cmd打开答题卡文件夹成批阅卷->click();
    }
    // All seven sheets are marked, the unknown number included.
    ASSERT_EQ(Ws().MarkCount(), 7);
    ASSERT_NO_FATAL_FAILURE(OpenScores());

    // The tool marks the same folder with the same home and saves its set as "tool", whose paper
    // file is read further on.
    const ToolRun run = RunTool("veltora-mark", home_,
                                {"--paper", kSamplePaper, "--roster", kSampleRoster, "--save", "tool", folder.string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    const ToolTables tool = ParseToolOutput(run.output);

    const std::vector<QStringList> shown = Rows(Area().Results());
    ASSERT_EQ(shown.size(), 41u) << "40 pupils of the roster and one number not on it";
    // Column 3 holds the rank; ties share a rank, so only non-decreasing order is required.
    for (std::size_t r = 1; r < shown.size(); ++r)
        EXPECT_LE(shown[r - 1][3].toInt(), shown[r][3].toInt()) << "listed in rank order at row " << r;
    std::vector<QStringList> printed = tool.results;
    std::sort(printed.begin(), printed.end());
    // Tied rows may be listed in either order, so both sides are compared sorted.
    EXPECT_EQ(RowSet(Area().Results()), printed);

    QTableWidget& statistics = *Frame().Grid考试成绩统计;
    ASSERT_EQ(tool.statistics.size(), 12u);
    for (std::size_t k = 0; k < tool.statistics.size(); ++k) {
        // The grid stacks each label on the row above its value: statistic k sits at rows 2k and
        // 2k+1, so the twelve statistics fill rows 0 to 23.
        EXPECT_EQ(GridText(statistics, static_cast<int>(2 * k)), tool.statistics[k].first);
        EXPECT_EQ(GridText(statistics, static_cast<int>(2 * k + 1)), tool.statistics[k].second) << tool.statistics[k].first.toStdString();
    }
    ASSERT_FALSE(tool.bands.empty());
    // The bands follow from row 26 in the same label-over-value pairs, and nothing comes after
    // them.
    EXPECT_EQ(statistics.rowCount(), 26 + 2 * static_cast<int>(tool.bands.size()));
    for (std::size_t k = 0; k < tool.bands.size(); ++k) {
        EXPECT_EQ(GridText(statistics, 26 + 2 * static_cast<int>(k)), tool.bands[k].first);
        EXPECT_EQ(GridText(statistics, 27 + 2 * static_cast<int>(k)), tool.bands[k].second);
    }

    // The analysis the tool saved with its score set, question by question.
    TestPaper saved;
    // The tool's analysis is read back from the paper file it saved, tool.CHO.
    ReadPaper(saved, SetFolder() / "tool.CHO");
    const WorkspaceTableModel& analysis = Area().Analysis();
    ASSERT_EQ(analysis.rowCount(), saved.testTotal);
    for (int q = 1; q <= saved.testTotal; ++q) {
        const auto i = static_cast<std::size_t>(q);
        QStringList expected{QString::number(q), ToQString(saved.correctAnswer[i]), ToQString(NumberText(saved.mark[i]))};
        // Expected row: question number, correct answer, mark, then the scoring rates 0 to
        // kAnalysedOptions; the paper's arrays are indexed from 1 by question.
        for (std::size_t k = 0; k <= kAnalysedOptions; ++k) expected << ToQString(NumberText(saved.scoringRate[k][i]));
        EXPECT_EQ(Rows(analysis)[i - 1], expected) << "question " << q;
    }
}

TEST_F(ScoresAreaWindow, HeadingClicksSortBothListsWithOneAlternatingDirection) {
    ListSheets({{"20250301", "50"}, {"20250302", "80"}, {"20250303", "65"}, {"20250304", "90"}});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    QTableView& results = *Frame().Grid考生成绩;
    QTableView& analysis = *Frame().Grid考试成绩;
    ASSERT_TRUE(results.isVisible() && analysis.isVisible());
    const auto totals = [&] {
        std::vector<double> values;
        for (const QString& cell : Column(Area().Results(), 2)) values.push_back(cell.toDouble());
        return values;
    };
    // Before any click the results are in rank order, so row 0 holds the total of 90 and its rank.
    const QString rankOf90 = Area().Results().index(0, 3).data().toString();

    // Column 2 holds the totals.
    ClickHeading(results, 2);
    const std::vector<double> ascending = totals();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end())) << "first click: ascending";
    EXPECT_EQ(Column(Area().Results(), 2).last().trimmed(), QStringLiteral("90"));
    ClickHeading(results, 2);
    const std::vector<double> descending = totals();
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    EXPECT_EQ(Area().Results().index(0, 3).data().toString(), rankOf90) << "ranks stay as they were";

    // One toggle serves both lists: after an ascending sort of the results, the first
    // click on the analysis list sorts descending.
    ClickHeading(results, 2);
    // The third click on the results left the toggle at ascending, so this first click on the
    // analysis sorts descending, with questions from 60 down to 1.
    ClickHeading(analysis, 0);
    QStringList questions = Column(Area().Analysis(), 0);
    EXPECT_EQ(questions.first(), QStringLiteral("60"));
    EXPECT_EQ(questions.last(), QStringLiteral("1"));
    ClickHeading(analysis, 0);
    EXPECT_EQ(Column(Area().Analysis(), 0).first(), QStringLiteral("1"));
    // The toggle continues from the analysis sort, so the names sort descending; comparing UTF-8
    // bytes orders them by code point.
    ClickHeading(results, 1);
    QStringList names = Column(Area().Results(), 1);
    std::reverse(names.begin(), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.trimmed().toStdString() < b.trimmed().toStdString();
    })) << "names descending by character code";
}

TEST_F(ScoresAreaWindow, ASavedSetReopensWithTheSameListsAndAskingAgainOnClose) {
    // Two numbers on the roster and one that is not.
    ListSheets({{"20250301", "50"}, {"20250302", "80"}, {"20250399", "70"}});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    const std::vector<QStringList> before = RowSet(Area().Results());
    // A successful save shows exactly one message, the saved notice, and selects the new set in
    // the box.
    const QStringList saved = SaveAs(QStringLiteral("unit3"));
    EXPECT_EQ(saved, QStringList{Text(kFileSavedKey)});
    EXPECT_EQ(Sets().currentText(), QStringLiteral("unit3.CHO"));
    // A saved set is these five files sharing its name.
    for (const char* member : {"unit3.txt", "unit3.CHO", "unit3.DAN", "unit3.FEN", "unit3.JAN"})
        EXPECT_TRUE(fs::exists(SetFolder() / member)) << member;

    // Clearing the marks and reopening gives a different list, so the list after choosing the set
    // can only come from its files.
    Ws().SetMarkCount(0);
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    ASSERT_NE(RowSet(Area().Results()), before);
    // Reset so the check after reopening shows that opening set it again.
    Ws().scoresChanged = false;
    ASSERT_NO_FATAL_FAILURE(ChooseSet(QStringLiteral("unit3.CHO")));
    EXPECT_EQ(window_.CurrentArea(), WorkArea::Scores);
    EXPECT_EQ(Ws().MarkCount(), 3);
    EXPECT_EQ(RowSet(Area().Results()), before);
    EXPECT_TRUE(Ws().scoresChanged) << "opening the area processes the scores again";

    // Save writes the chosen set again without a question; delete removes it.
    EXPECT_TRUE(SaveAs(QString()).isEmpty()) << "an empty name cancels";
    QStringList messages;
    {
        ModalDriver driver;
        CollectMessages(driver, messages);
        // Save writes the set chosen in the box without asking for a name, and counts the scores
        // as saved.
        Frame().Cmd成绩保存->click();
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(Ws().scoresChanged);
    {
        ModalDriver driver;
        // Confirms the deletion question with Yes.
        driver.On("QMessageBox", [](QWidget& box) { qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Yes)->click(); });
        Frame().Cmd删除成绩->click();
    }
    // After deletion the box returns to its first entry and no longer lists the set.
    EXPECT_EQ(Sets().currentIndex(), 0);
    EXPECT_EQ(Sets().findText(QStringLiteral("unit3.CHO")), -1);
    EXPECT_FALSE(fs::exists(SetFolder() / "unit3.CHO"));
}

TEST_F(ScoresAreaWindow, NamesThatLeaveTheScoreFolderAreRefused) {
    ListSheets({{"20250301", "50"}});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    // Each name is refused with the bad-name message alone.
    for (const char* name : {"../outside", "a/b", "c:d", "e.f"}) {
        EXPECT_EQ(SaveAs(QString::fromLatin1(name)), QStringList{Text(kBadFileNameKey)}) << name;
    }
    EXPECT_FALSE(fs::exists(home_ / "outside.CHO"));
    // Only .keep may remain in the set folder.
    for (const auto& entry : fs::directory_iterator(SetFolder()))
        EXPECT_EQ(entry.path().filename(), ".keep") << "nothing was written";
    EXPECT_EQ(Sets().count(), 1);
    // A refused save adds no entry and leaves the scores counted as unsaved.
    EXPECT_TRUE(Ws().scoresChanged);
}

TEST_F(ScoresAreaWindow, ASetWithAMissingFileOpensWhatIsThereAndSaysWhatIsMissing) {
    ListSheets({{"20250301", "50"}, {"20250302", "80"}});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    ASSERT_EQ(SaveAs(QStringLiteral("unit4")), QStringList{Text(kFileSavedKey)});
    // Removing one member makes the set incomplete; unit4.txt is read first to show later that
    // opening does not rewrite it.
    fs::remove(SetFolder() / "unit4.DAN");
    const std::string results = ReadBytes(SetFolder() / "unit4.txt");

    Ws().SetMarkCount(0);
    QStringList messages;
    {
        ModalDriver driver;
        CollectMessages(driver, messages);
        ChooseSet(QStringLiteral("unit4.CHO"));
    }
    // The message is the incomplete-set text followed by the missing extension.
    EXPECT_EQ(messages, QStringList{Text(kIncompleteSetKey) + QStringLiteral(" .DAN")});
    EXPECT_EQ(Ws().MarkCount(), 2) << "the marking records were there";
    // The second sheet's score of 80 shows once in column 4, so the scores came back without the
    // .DAN file.
    EXPECT_EQ(Column(Area().Results(), 4).filter(QStringLiteral("80")).size(), 1);
    EXPECT_EQ(ReadBytes(SetFolder() / "unit4.txt"), results) << "opening changes no file";
}

TEST_F(ScoresAreaWindow, ASaveThatCannotWriteSaysSoAndKeepsTheSavedSet) {
    ListSheets({{"20250301", "50"}});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    ASSERT_EQ(SaveAs(QStringLiteral("unit5")), QStringList{Text(kFileSavedKey)});
    std::map<std::string, std::string> kept;
    // unit5.FEN is left out because the fallback below replaces it with a folder.
    for (const char* member : {"unit5.txt", "unit5.CHO", "unit5.DAN", "unit5.JAN"})
        kept[member] = ReadBytes(SetFolder() / member);

    // A different sheet list, so a save that went through would change the kept files.
    ListSheets({{"20250302", "80"}});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    // Owner read and execute only, so writing into the folder fails for a user bound by
    // permissions.
    fs::permissions(SetFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    // Where permissions do not bind this user, a folder in the place of one member makes
    // the save fail all the same.
    if (access(SetFolder().c_str(), W_OK) == 0) {
        fs::permissions(SetFolder(), fs::perms::owner_all);
        fs::remove(SetFolder() / "unit5.FEN");
        fs::create_directory(SetFolder() / "unit5.FEN");
    }
    QStringList messages;
    {
        ModalDriver driver;
        CollectMessages(driver, messages);
        Frame().Cmd成绩保存->click();
    }
    // Write permission is restored right after the save, before any check.
    fs::permissions(SetFolder(), fs::perms::owner_all);
    EXPECT_EQ(messages, QStringList{Text(kSaveFailedKey)});
    EXPECT_TRUE(Ws().scoresChanged) << "the scores still count as unsaved";
    // The failed save leaves every kept member byte for byte as it was.
    for (const auto& [member, bytes] : kept) EXPECT_EQ(ReadBytes(SetFolder() / member), bytes) << member;
}

}  // namespace
}  // namespace veltora::test
