/*
 * Tests the paper file commands: save, save as, choose, delete, paste and the hand-off file. Each
 * command runs against the FileCommandTest folder for papers, with the scripted host's queued
 * texts and yes/no answers standing in for the user's replies. Every test starts from a
 * two-question paper whose first answer is "AB" and whose grade A threshold is 88, and from a list
 * whose index 0 chooses an empty paper. The commands return a message key, or "" when nothing is
 * to be said.
 */
#include "workflow/paper_commands.h"

#include <gtest/gtest.h>

#include <optional>

#include "scoring/paper_file.h"
#include "workflow/file_command_test.h"

namespace veltora {
namespace {

// ExtendTo(2, 1) gives the paper two questions, which is the testTotal that later tests read back
// from saved files.
class PaperCommandsTest : public test::FileCommandTest {
protected:
    PaperCommandsTest() : FileCommandTest(kPaperFolder) {
        ws.paper.ExtendTo(2, 1);
        ws.paper.correctAnswer[1] = "AB";
        ws.paper.gradeA = 88;
    }
    // An alias for the base fixture's list, so the tests read as paper commands.
    FileList& papers = list;
};

TEST_F(PaperCommandsTest, SaveWithBlankDocumentSavesAsANewEntryAndReadsItBack) {
    // The surrounding blanks are trimmed and ".CHO" is appended, so the file is unit1.CHO.
    host.texts = {std::string(" unit1 ")};
    ws.paperChanged = true;
    // With index 0 selected, Save behaves as Save As. It appends and selects a new entry, reads
    // the file back and clears paperChanged, and no question is asked.
    EXPECT_EQ(SavePaper(ws, ctx, papers, host), "WENJIANYIBAOCUN");
    EXPECT_TRUE(std::filesystem::exists(folder / "unit1.CHO"));
    ASSERT_EQ(papers.entries.size(), 2u);
    EXPECT_EQ(papers.selected, 1);
    EXPECT_EQ(ws.paper.testTotal, 2);
    EXPECT_EQ(ws.paper.correctAnswer[1], "AB");
    EXPECT_FALSE(ws.paperChanged);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(PaperCommandsTest, SaveAsRefusesNamesThatAreNoPlainName) {
    // Each of these names has a dot, backslash, colon or slash, and each is refused with the same
    // key.
    for (const char* name : {"a.b", "x\\y", "c:d", "e/f"}) {
        host.texts = {std::string(name)};
        EXPECT_EQ(SavePaperAs(ws, ctx, papers, host), "WENJIANMINGCHUCUO") << name;
    }
    // A name made only of blanks gives "" and writes nothing, so the folder stays empty.
    host.texts = {std::string("   ")};
    EXPECT_EQ(SavePaperAs(ws, ctx, papers, host), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(PaperCommandsTest, SaveAsAsksBeforeOverwritingAnExistingName) {
    // The stored entry "Old.cho" and the typed "OLD" differ only in case, yet they are treated as
    // the same file, so the user is asked before it is overwritten.
    test::WriteBytes(folder / "Old.cho", "[MAIN]\r\nTestTotal=7\r\n");
    papers.entries.push_back("Old.cho");
    host.texts = {std::string("OLD")};
    host.answers = {false};
    EXPECT_EQ(SavePaperAs(ws, ctx, papers, host), "");
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(test::ReadBytes(folder / "Old.cho"), "[MAIN]\r\nTestTotal=7\r\n");
    host.texts = {std::string("OLD")};
    host.answers = {true};
    EXPECT_EQ(SavePaperAs(ws, ctx, papers, host), "WENJIANYIBAOCUN");
    TestPaper back;
    ReadPaper(back, folder / "Old.cho");
    EXPECT_EQ(back.testTotal, 2);
    EXPECT_EQ(papers.entries.size(), 2u);  // no second entry for the same file
}

// Index 0 empties the questions but keeps grade A at 88. An index past the list returns false.
TEST_F(PaperCommandsTest, ChoosingBlankDocumentKeepsTheGradeThresholds) {
    ws.paperChanged = true;
    ASSERT_TRUE(ChoosePaper(ws, ctx, papers, 0));
    EXPECT_FALSE(ws.paperChanged) << "a paper just chosen has nothing to save";
    EXPECT_EQ(ws.paper.testTotal, 0);
    EXPECT_EQ(ws.paper.gradeA, 88);
    EXPECT_FALSE(ChoosePaper(ws, ctx, papers, 5));
}

TEST_F(PaperCommandsTest, DeleteAsksAndFallsBackToBlankDocument) {
    // With only the entry at index 0 in the list, delete is refused with a key.
    EXPECT_EQ(DeletePaper(ws, ctx, papers, host), "ZUIHOUYITIAOJILUBUNENGSHANCHU");
    test::WriteBytes(folder / "gone.CHO", "[MAIN]\r\nTestTotal=1\r\n");
    papers.entries.push_back("gone.CHO");
    ASSERT_TRUE(ChoosePaper(ws, ctx, papers, 1));
    // If the user declines, the file stays. If the user accepts, the file and its entry are
    // removed, index 0 is selected and the paper is emptied.
    host.answers = {false};
    EXPECT_EQ(DeletePaper(ws, ctx, papers, host), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "gone.CHO"));
    host.answers = {true};
    EXPECT_EQ(DeletePaper(ws, ctx, papers, host), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.CHO"));
    EXPECT_EQ(papers.entries.size(), 1u);
    EXPECT_EQ(papers.selected, 0);
    EXPECT_EQ(ws.paper.testTotal, 0);
}

TEST_F(PaperCommandsTest, PasteWithoutALineShowsTheHint) {
    // A single line with no line break is refused and shows one hint. Two lines give two
    // questions.
    EXPECT_FALSE(PastePaperQuestions(ws, ctx, "A\t1", host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(PastePaperQuestions(ws, ctx, "A\t1\nB\t2\n", host));
    EXPECT_EQ(ws.paper.testTotal, 2);
}

// A file that is not what it should be reads as an empty (or cut) paper, and says so.
TEST_F(PaperCommandsTest, ChoosingAMissingDamagedOrOverlongFileGivesItsMessage) {
    // Each case is chosen as the newest entry. A missing file and bytes that are not a paper file
    // give the unreadable key and no questions. TestTotal=600 is cut to 500 with the cut key, and
    // ChoosePaper still returns true each time.
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // nothing: the file is not there
        std::string_view message;
        int questions;
    } cases[] = {
        {"good.CHO", "[MAIN]\r\nTestTotal=2\r\n", "", 2},
        {"empty.CHO", "[MAIN]\r\nTestTotal=0\r\n", "", 0},
        {"gone.CHO", std::nullopt, kPaperUnreadableKey, 0},
        {"garbage.CHO", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe[x", 14), kPaperUnreadableKey, 0},
        {"long.CHO", "[MAIN]\r\nTestTotal=600\r\n", kPaperCutKey, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) test::WriteBytes(folder / c.name, *c.bytes);
        papers.entries.push_back(c.name);
        // The message starts as "not cleared", so a good file must set it to "".
        std::string message = "not cleared";
        EXPECT_TRUE(ChoosePaper(ws, ctx, papers, static_cast<int>(papers.entries.size()) - 1, &message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(ws.paper.testTotal, c.questions);
    }
}

TEST_F(PaperCommandsTest, PastedControlCharactersAreDroppedAndALongListIsCutWithAMessage) {
    // The nine bytes include NUL, 0x01, 0x7f and ESC. Once these are dropped, the text is "AB\t2"
    // plus a line holding nothing, which gives one question with answer AB and mark 2.
    ASSERT_TRUE(PastePaperQuestions(ws, ctx, std::string("A\0B\x01\t2\x7f\n\x1b", 9), host));
    EXPECT_EQ(ws.paper.testTotal, 1);
    EXPECT_EQ(ws.paper.correctAnswer[1], "AB");
    EXPECT_EQ(ws.paper.mark[1], 2);
    EXPECT_TRUE(host.messages.empty());

    std::string lines;
    // 20000 lines are cut to 500, and only one message reports the cut.
    for (int line = 1; line <= 20000; ++line) lines += "C\t1\t1\r\n";
    ASSERT_TRUE(PastePaperQuestions(ws, ctx, lines, host));
    EXPECT_EQ(ws.paper.testTotal, 500);
    EXPECT_EQ(host.messages.size(), 1u) << "the teacher hears that the rest was left out";

    // Exactly 500 lines, and blank rows after them, leave nothing out.
    host.messages.clear();
    // Each line "C\t1\t1\r\n" is 7 bytes, so resizing to 3500 bytes keeps exactly 500 lines.
    lines.resize(500 * 7);
    ASSERT_TRUE(PastePaperQuestions(ws, ctx, lines + "   \n  ", host));
    EXPECT_TRUE(host.messages.empty());
}

// The hand-off file is read into the paper and its file name becomes paperName. Selection moves to
// 0 and the file is deleted, so a second call finds nothing and returns false.
TEST_F(PaperCommandsTest, HandOffPaperIsTakenOnceAndDeleted) {
    const auto file = home / "handoff" / "tg_key.txt";
    test::WriteBytes(file, "[MAIN]\r\nTestTotal=1\r\n[CorrectAnswer]\r\n1=C\r\n");
    papers.entries.push_back("x.CHO");
    papers.selected = 1;
    ASSERT_TRUE(TakeHandOffPaper(ws, papers, file));
    EXPECT_EQ(papers.selected, 0);
    EXPECT_EQ(ws.paper.testTotal, 1);
    EXPECT_EQ(ws.paper.correctAnswer[1], "C");
    EXPECT_EQ(ws.paper.paperName, "tg_key.txt");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(TakeHandOffPaper(ws, papers, file));
}

TEST(HandOffFile, EnvironmentNamesAnotherPath) {
    ::setenv("VELTORA_HANDOFF", "/tmp/elsewhere.txt", 1);
    EXPECT_EQ(HandOffFile(), std::filesystem::path("/tmp/elsewhere.txt"));
    ::unsetenv("VELTORA_HANDOFF");
    const char* home = std::getenv("HOME");
    if (home != nullptr) {
        EXPECT_EQ(HandOffFile(), std::filesystem::path(home) / "tg_key.txt");
    }
}

}  // namespace
}  // namespace veltora
