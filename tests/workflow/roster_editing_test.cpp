/*
 * Tests the roster editing functions against a Workspace whose roster is a grid of cells addressed
 * by row and column, with rosterCount giving the last examinee row. The fixture writes examinees
 * into rows 1 to n. It puts "4th" plus the number into a fourth column, so each test can check
 * that whole rows travel together on insert, move, delete and paste. Results are read back through
 * Rows and Numbers, which stop at rosterCount. Each test starts from a fresh Workspace, so
 * rosterChanged begins false, which some checks rely on.
 */
#include "workflow/roster_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltora {
namespace {

// Holds the three columns the tests compare; the defaulted equality lets EXPECT_EQ compare whole
// vectors of rows.
struct Row {
    std::string number, name, extra;
    bool operator==(const Row&) const = default;
};

// Lets gtest print a Row as {number|name|extra} when a comparison fails.
void PrintTo(const Row& row, std::ostream* out) { *out << '{' << row.number << '|' << row.name << '|' << row.extra << '}'; }

class RosterEditing : public ::testing::Test {
protected:
    // Rows start at 1 because the tests treat row 0 as the heading row. The fourth column is
    // filled only here and is checked directly with Cell.
    void Fill(const std::vector<Row>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            ws.roster.SetCell(r, kRosterNo, rows[i].number);
            ws.roster.SetCell(r, kRosterName, rows[i].name);
            ws.roster.SetCell(r, kRosterExtra, rows[i].extra);
            ws.roster.SetCell(r, kRosterFourth, "4th" + rows[i].number);
        }
        // Set after the cells, since every reader stops at rosterCount and would otherwise miss
        // rows.
        ws.rosterCount = static_cast<std::int16_t>(rows.size());
    }
    // Rows named by their numbers, 1..n.
    void FillNumbered(int n) {
        std::vector<Row> rows;
        for (int r = 1; r <= n; ++r) rows.push_back({std::to_string(r), "n" + std::to_string(r), ""});
        Fill(rows);
    }
    // Cells below rosterCount are never read, so stale cells left under the last row stay
    // invisible here.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (int r = 1; r <= ws.rosterCount; ++r)
            rows.push_back({ws.roster.Cell(r, kRosterNo), ws.roster.Cell(r, kRosterName), ws.roster.Cell(r, kRosterExtra)});
        return rows;
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        for (int r = 1; r <= ws.rosterCount; ++r) numbers.push_back(ws.roster.Cell(r, kRosterNo));
        return numbers;
    }

    Workspace ws;
};

TEST_F(RosterEditing, NumbersThatAreEmptyOrHeldByAnotherRowAreNotStored) {
    Fill({{"1001", "Li", ""}, {"1002", "Han", ""}});
    // Both the number of row 1 and an empty number are refused, and row 2 keeps "1002".
    EXPECT_FALSE(EditRosterCell(ws, 2, kRosterGridNumber, "1001"));
    EXPECT_FALSE(EditRosterCell(ws, 2, kRosterGridNumber, ""));
    EXPECT_EQ(ws.roster.Cell(2, kRosterNo), "1002");
    EXPECT_TRUE(EditRosterCell(ws, 2, kRosterGridNumber, "1002")) << "its own number is no duplicate";
    // "1001 " differs from row 1's "1001" by a trailing space, so it is accepted.
    EXPECT_TRUE(EditRosterCell(ws, 2, kRosterGridNumber, "1001 ")) << "compared exactly";

    // Erasing a number key by key leaves the roster holding its first character.
    for (const char* typed : {"100", "10", "1", ""}) EditRosterCell(ws, 1, kRosterGridNumber, typed);
    // "100", "10" and "1" are each stored in turn, and the empty entry is refused, so "1" remains.
    EXPECT_EQ(ws.roster.Cell(1, kRosterNo), "1");
    EXPECT_FALSE(ws.rosterChanged) << "numbers and names do not make the roster unsaved";
    EXPECT_TRUE(EditRosterCell(ws, 1, kRosterGridName, "Li Lei"));
    EXPECT_FALSE(ws.rosterChanged);
    // Row 3 lies past rosterCount 2.
    EXPECT_FALSE(EditRosterCell(ws, 3, kRosterGridName, "nobody")) << "no such row";
}

TEST_F(RosterEditing, AnAdditionalScoreIsStoredAsAPaddedNumber) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"5", " 5"}, {"abc", " 0"}, {"2.5", " 2.5"}, {"-1", "-1"}, {"  ", ""}, {"", ""}};
    Fill({{"1", "a", ""}});
    for (const auto& c : cases) {
        ws.rosterChanged = false;
        EditRosterCell(ws, 1, kRosterGridExtra, c.typed);
        EXPECT_EQ(ws.roster.Cell(1, kRosterExtra), c.stored) << c.typed;
        EXPECT_TRUE(ws.rosterChanged) << c.typed;
    }
}

TEST_F(RosterEditing, InsertedExamineesAreNumberedAfterTheRowAbove) {
    const struct {
        const char* above;
        const char* next;
    } cases[] = {{"0041", "0042"}, {"A7", "0001"}, {"9999", "10000"}, {"", "0001"},
                 {"12345678", "12345679"}, {"-5", "-0004"}, {"7.5", "0008"}};
    for (const auto& c : cases) EXPECT_EQ(NextExamineeNumber(c.above), c.next) << c.above;

    Fill({{"0041", "a", ""}, {"0050", "b", ""}});
    // Inserting after row 1 returns the new row, 2, numbered from the "0041" above it.
    EXPECT_EQ(InsertExaminee(ws, 1, true), 2);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"0041", "0042", "0050"}));
    EXPECT_EQ(ws.roster.Cell(2, kRosterFourth), "") << "the new row starts empty";
    EXPECT_EQ(ws.roster.Cell(3, kRosterFourth), "4th0050") << "every column moves down";
    EXPECT_TRUE(ws.rosterChanged);

    // With false the new row 4 gets no number.
    EXPECT_EQ(InsertExaminee(ws, 3, false), 4);
    EXPECT_EQ(ws.roster.Cell(4, kRosterNo), "");
    // Row 0 inserts before the first row, and the new row 1 is numbered "0001".
    EXPECT_EQ(InsertExaminee(ws, 0, true), 1) << "before the first row";
    EXPECT_EQ(ws.roster.Cell(1, kRosterNo), "0001");
}

TEST_F(RosterEditing, AFullRosterTakesNoFurtherExaminee) {
    FillNumbered(kMaxRosterRows);
    // A full roster refuses the insert with 0 and the paste with cut, and leaves rosterChanged
    // false.
    EXPECT_EQ(InsertExaminee(ws, kMaxRosterRows, true), 0);
    EXPECT_EQ(ws.rosterCount, kMaxRosterRows);
    const RosterPaste paste = PasteRoster(ws, "1\tA\r\n");
    EXPECT_TRUE(paste.cut);
    EXPECT_EQ(paste.appended, 0);
    EXPECT_EQ(ws.rosterCount, kMaxRosterRows);
    EXPECT_FALSE(ws.rosterChanged);
}

TEST_F(RosterEditing, MovesKeepEveryColumnOfAnExamineeTogether) {
    FillNumbered(3);
    // MoveExaminee returns the row the examinee lands on, or 0 when nothing moves.
    EXPECT_EQ(MoveExaminee(ws, 1, -1), 0);
    EXPECT_EQ(MoveExaminee(ws, 3, +1), 0);
    EXPECT_FALSE(ws.rosterChanged) << "the first row up and the last row down do nothing";
    // Trace from 1,2,3: moving row 3 up gives 1,3,2 and returns 2; moving row 1 down then gives
    // 3,1,2 and returns 2.
    EXPECT_EQ(MoveExaminee(ws, 3, -1), 2);
    EXPECT_EQ(MoveExaminee(ws, 1, +1), 2);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"3", "n3", ""}, {"1", "n1", ""}, {"2", "n2", ""}}));
    EXPECT_EQ(ws.roster.Cell(1, kRosterFourth), "4th3");
    EXPECT_TRUE(ws.rosterChanged);
}

TEST_F(RosterEditing, DeletingABlockClosesTheGap) {
    FillNumbered(10);
    // The bounds may come in either order. The return value is the row above the deleted block:
    // deleting rows 3 to 5 gives 2, deleting 6 to 7 gives 5, and deleting 1 to 5 gives 0.
    EXPECT_EQ(DeleteExaminees(ws, 5, 3), 2) << "rows 3 to 5, selected from the bottom up";
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(ws.roster.Cell(3, kRosterFourth), "4th6");
    EXPECT_TRUE(ws.rosterChanged);

    EXPECT_EQ(DeleteExaminees(ws, 0, 0), -1) << "the heading row is no examinee";
    EXPECT_EQ(DeleteExaminees(ws, 6, 99), 5) << "a block past the end is clipped";
    EXPECT_EQ(ws.rosterCount, 5);
    EXPECT_EQ(DeleteExaminees(ws, 1, 5), 0);
    EXPECT_EQ(ws.rosterCount, 0);
}

TEST_F(RosterEditing, PastedSpreadsheetRowsAreAppended) {
    Fill({{"1", "Old", ""}});
    // A stale cell in the first free row must be cleared when a pasted row is written there, as
    // checked below.
    ws.roster.SetCell(2, kRosterFourth, "left by a deleted row");
    // Each line is number, name and optional extra, split by tabs. " 1002 " is trimmed, "5" is
    // kept unpadded, "abc" and the empty third field of "1005" give "0", a line with no extra
    // field gives "", and "1004" alone is still a row.
    const RosterPaste paste = PasteRoster(ws, "1001\tLi\t5\r\n 1002 \tHan\r\n1003\tWu\tabc\r\n1004\r\n1005\tZhao\t\t\r\n");
    EXPECT_TRUE(paste.pasted);
    EXPECT_FALSE(paste.cut);
    EXPECT_EQ(paste.appended, 5);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "Old", ""},
                                        {"1001", "Li", "5"},
                                        {"1002", "Han", ""},
                                        {"1003", "Wu", "0"},
                                        {"1004", "", ""},
                                        {"1005", "Zhao", "0"}}));
    EXPECT_EQ(ws.roster.Cell(2, kRosterFourth), "");
    EXPECT_TRUE(ws.rosterChanged);
}

TEST_F(RosterEditing, PastedTextThatHoldsNoRowsChangesNothing) {
    FillNumbered(2);
    // The test expects each of these texts to add no row and to leave the roster unchanged.
    for (const char* text : {"", "1001", "1001\tLi\t5", "\t\t", "\t\t\r\n\t\n", " \r\n"}) {
        const RosterPaste paste = PasteRoster(ws, text);
        EXPECT_FALSE(paste.pasted) << text;
        EXPECT_EQ(ws.rosterCount, 2) << text;
    }
    EXPECT_FALSE(ws.rosterChanged);
}

TEST_F(RosterEditing, PastedTextIsReadWithinItsLimits) {
    std::string lines;
    for (int line = 1; line <= 20000; ++line) lines += std::to_string(line) + "\tname\r\n";
    RosterPaste paste = PasteRoster(ws, lines);
    // Of 20000 lines only 10000 are appended, and cut reports that the rest were dropped.
    EXPECT_EQ(paste.appended, 10000);
    EXPECT_TRUE(paste.cut);
    EXPECT_EQ(ws.roster.Cell(10000, kRosterNo), "10000");

    // Room for two more: a last line without its line end is still a row; control
    // characters of a damaged clipboard are dropped, other text is kept.
    DeleteExaminees(ws, 1, 2);
    // Three rows arrive with room for two, so "z" is cut. The control bytes \x01 and \x7f are
    // removed, while the quote and the multibyte text are kept as they are.
    paste = PasteRoster(ws, "x\x01y\tn\x7f\"q\r\n\xe6\x9d\x8e\t\xe9\x9b\xb7\r\nz");
    EXPECT_EQ(paste.appended, 2);
    EXPECT_TRUE(paste.cut);
    // Indices 9998 and 9999 are rows 9999 and 10000, the two freed places.
    EXPECT_EQ(Rows()[9998], (Row{"xy", "n\"q", ""}));
    EXPECT_EQ(Rows()[9999], (Row{"\xe6\x9d\x8e", "\xe9\x9b\xb7", ""}));
}

}  // namespace
}  // namespace veltora
