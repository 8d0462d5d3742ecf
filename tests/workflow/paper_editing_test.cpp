/*
 * Tests the paper-editing functions on an in-memory Workspace: typed answers and marks, inserting,
 * deleting and moving questions, and the paper information rows. PaperOf numbers each question's
 * answer, mark and first standard parameter after the question itself, so Answers shows where
 * every question ended up after an edit. Edits set paperChanged, while a refused edit returns a
 * message key and leaves the paper as it was.
 */
#include "workflow/paper_editing.h"

#include <gtest/gtest.h>

namespace veltora {
namespace {

// A paper of `count` questions: answers "1", "2", ..., marks 1, 2, ..., standards 2 and
// a deduction equal to the question number.
Workspace PaperOf(int count) {
    Workspace ws;
    ws.paper.ExtendTo(count, 2);
    for (int q = 1; q <= count; ++q) {
        // Question arrays are indexed from 1, so question q lives at index q.
        const auto i = static_cast<std::size_t>(q);
        ws.paper.correctAnswer[i] = std::to_string(q);
        ws.paper.mark[i] = q;
        ws.paper.standardParams[0][i] = q;
    }
    return ws;
}

std::string Answers(const Workspace& ws) {
    std::string answers;
    // Every answer is followed by a blank, so an empty answer shows as two blanks in a row.
    for (int q = 1; q <= ws.paper.testTotal; ++q) answers += ws.paper.correctAnswer[static_cast<std::size_t>(q)] + " ";
    return answers;
}

TEST(TypedAnswer, LosesBlanksAndCommasAndFillsABlockInEitherOrder) {
    EXPECT_EQ(StoredAnswer("A B"), "AB");
    EXPECT_EQ(StoredAnswer(" A,C, D "), "ACD");
    EXPECT_EQ(StoredAnswer(", ,"), "");

    Workspace ws = PaperOf(8);
    // The rows may be given high to low: 6 and 3 still fill questions 3 through 6.
    ASSERT_TRUE(SetTypedAnswer(ws, 6, 3, "C"));
    EXPECT_EQ(Answers(ws), "1 2 C C C C 7 8 ");
    EXPECT_TRUE(ws.paperChanged);
    EXPECT_FALSE(SetTypedAnswer(ws, 9, 12, "D")) << "beyond the last question";
    EXPECT_FALSE(SetTypedAnswer(ws, 0, 0, "D")) << "no current question";

    // Moving through the answers applies each one again: that is no edit.
    ws.paperChanged = false;
    // Writing the answer a question already has leaves paperChanged false. Only a real change
    // marks the paper for saving.
    ASSERT_TRUE(SetTypedAnswer(ws, 4, 4, "C"));
    EXPECT_FALSE(ws.paperChanged);
}

TEST(TypedMark, IsTheNumberTheTextStartsWith) {
    Workspace ws = PaperOf(1);
    // The mark is the number the text starts with. "2,5" stops at the comma and gives 2,
    // non-numbers give 0, and the blank inside " 1 0" is skipped, giving 10. Question 2 does not
    // exist, so it is refused.
    for (const auto& [typed, mark] : {std::pair{"2,5", 2.0}, {"2.5", 2.5}, {"abc", 0.0}, {"", 0.0}, {" 1 0", 10.0}}) {
        ASSERT_TRUE(SetTypedMark(ws, 1, typed));
        EXPECT_EQ(ws.paper.mark[1], mark) << typed;
    }
    EXPECT_FALSE(SetTypedMark(ws, 2, "3"));
}

TEST(InsertQuestion, TakesTheMarkAndParametersOfTheQuestionBeforeAndStandardOne) {
    Workspace ws = PaperOf(3);
    // After question 3, the new question 4 has an empty answer, copies mark 3 and parameter 3, and
    // gets standard 1.
    EXPECT_EQ(InsertQuestionAfter(ws, 3), "");  // after the last
    ASSERT_EQ(ws.paper.testTotal, 4);
    EXPECT_EQ(ws.paper.correctAnswer[4], "");
    EXPECT_EQ(ws.paper.mark[4], 3);
    EXPECT_EQ(ws.paper.standardParams[0][4], 3);
    EXPECT_EQ(ws.paper.scoringStandard[4], 1);

    // Inserting after question 1 pushes the old questions 2 and 3 to rows 3 and 4. Old question 2
    // keeps its standard 2 at row 3.
    EXPECT_EQ(InsertQuestionAfter(ws, 1), "");
    EXPECT_EQ(Answers(ws), "1  2 3  ");
    EXPECT_EQ(ws.paper.mark[2], 1);
    EXPECT_EQ(ws.paper.scoringStandard[3], 2) << "the questions after it moved with their standard";

    // A paper already at kMaxQuestions refuses with a key and leaves the count and paperChanged
    // unchanged.
    Workspace full = PaperOf(kMaxQuestions);
    EXPECT_EQ(InsertQuestionAfter(full, 10), kTooManyQuestionsKey);
    EXPECT_EQ(full.paper.testTotal, kMaxQuestions);
    EXPECT_FALSE(full.paperChanged);
}

TEST(DeleteQuestions, RemovesTheBlockAndRenumbersTheRest) {
    Workspace ws = PaperOf(10);
    // Rows 6 back to 4 are removed, leaving 7 questions. Old question 7 is now row 4 with mark 7,
    // and old question 10 is row 7.
    EXPECT_EQ(DeleteQuestions(ws, 6, 4), "");
    EXPECT_EQ(ws.paper.testTotal, 7);
    EXPECT_EQ(Answers(ws), "1 2 3 7 8 9 10 ");
    EXPECT_EQ(ws.paper.mark[4], 7);
    EXPECT_EQ(ws.paper.standardParams[0][7], 10);

    // Row 0 means nothing is selected, so the key is returned and no question is removed.
    EXPECT_EQ(DeleteQuestions(ws, 0, 3), kSelectQuestionsKey);
    EXPECT_EQ(ws.paper.testTotal, 7);
    // The block 7 to 99 is clipped to question 7 alone, so one question is removed.
    EXPECT_EQ(DeleteQuestions(ws, 7, 99), "") << "a block running past the end stops at the last question";
    EXPECT_EQ(ws.paper.testTotal, 6);
}

TEST(MoveQuestion, SwapsWithItsNeighbourInsideThePaper) {
    Workspace ws = PaperOf(3);
    // The cases run in order on one paper. The first moves up and the last moves down stay put,
    // and each later case starts from the order the previous one left.
    const struct {
        int row, step, at;
        const char* answers;
    } cases[] = {
        {1, -1, 1, "1 2 3 "}, {3, 1, 3, "1 2 3 "}, {2, -1, 1, "2 1 3 "}, {1, 1, 2, "1 2 3 "}, {2, 1, 3, "1 3 2 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoveQuestion(ws, c.row, c.step), c.at) << c.row << " by " << c.step;
        EXPECT_EQ(Answers(ws), c.answers) << c.row << " by " << c.step;
    }
    EXPECT_EQ(ws.paper.mark[3], 2) << "the mark moves with its question";
}

TEST(PaperInformation, BandWidthIsAWholeNumberOfAtLeastOne) {
    const struct {
        const char* typed;
        int width;
        const char* editor;  // "" when the editor keeps the typed text
    } cases[] = {
        {"0", 1, "1"}, {"", 1, "1"}, {"-3", 1, "1"}, {"2.5", 2, "2"}, {"3.5", 4, "4"},
        {"2.", 2, ""}, {"02", 2, ""}, {"7", 7, ""}, {"1e9", 32767, "32767"},
    };
    for (const auto& c : cases) {
        Workspace ws;
        // The width is rounded with halves going to the even number (2.5 gives 2, 3.5 gives 4). It
        // is at least 1 and at most 32767. editorText is set only when the editor must show
        // something other than what was typed.
        const PaperInfoEdit edit = SetPaperInfo(ws, kBandWidthRow, c.typed);
        EXPECT_EQ(ws.paper.scoreParagraphSpacing, c.width) << c.typed;
        EXPECT_EQ(edit.editorText.value_or(""), c.editor) << c.typed;
        EXPECT_EQ(edit.cellText, " " + std::to_string(c.width)) << c.typed;
        EXPECT_TRUE(ws.paperChanged) << "kept in the paper file, so offered for saving";
    }
}

TEST(PaperInformation, ThresholdsTakeTheTypedNumber) {
    Workspace ws;
    const auto thresholds = [&] { return std::vector{ws.paper.gradeA, ws.paper.gradeB, ws.paper.gradeC, ws.paper.gradeD}; };
    // Rows 1 to 4 are grades A to D. "60 points" takes its leading 60, and for "0.5" the editor
    // keeps the typed text.
    EXPECT_EQ(SetPaperInfo(ws, 1, "85.5").cellText, " 85.5");
    EXPECT_EQ(SetPaperInfo(ws, 4, "60 points").cellText, " 60");
    EXPECT_FALSE(SetPaperInfo(ws, 2, "0.5").editorText);
    EXPECT_EQ(thresholds(), (std::vector{85.5, 0.5, 0.0, 60.0}));
    // The cell text drops the leading zero, so 0.5 is shown as " .5".
    EXPECT_EQ(PaperInfoText(ws.paper, 2), " .5");
    // Row 6 is no information row, so its cell text is "".
    EXPECT_EQ(SetPaperInfo(ws, 6, "1").cellText, "") << "no such row";
}

}  // namespace
}  // namespace veltora
