/*
 * Checks reading and writing of a test paper file: INI-style text with a MAIN section and
 * per-question sections keyed by question number, each with a default key. WritePaper writes CRLF
 * lines in a fixed order and keeps keys it does not write. ReadPaper fills a TestPaper, brings
 * out-of-range MAIN values back into range, and reports both the stated question count and any
 * file problem. Each test works on a single unit.CHO under a temporary home.
 */
#include "scoring/paper_file.h"

#include <gtest/gtest.h>

#include "support/temp_home.h"
#include "scoring_fixtures.h"

namespace veltora {
namespace {

class PaperFileTest : public ::testing::Test {
protected:
    test::TempHome home{false};
    // SetUp creates the ShiJuan folder; the folder path itself also serves as an unwritable
    // target.
    std::filesystem::path file = home / "ShiJuan" / "unit.CHO";

    void SetUp() override { std::filesystem::create_directories(file.parent_path()); }

    void Write(std::string_view text) { test::WriteBytes(file, text); }
    // Reads into a default TestPaper and drops the read result, for tests that check only values.
    TestPaper Read() {
        TestPaper paper;
        ReadPaper(paper, file);
        return paper;
    }
};

TEST_F(PaperFileTest, NewFileHoldsTheSectionsAndKeysInWriteOrder) {
    TestPaper paper;
    paper.answerSheetType = 2;
    paper.standardScoreForAll = 9;
    paper.gradeA = 90;
    paper.gradeD = 59.5;
    paper.scoreParagraphSpacing = 5;
    test::AddQuestion(paper, "AB", 0.5, 5);
    paper.scoringStandard[0] = 9;
    paper.standardParams[0][1] = -0.25;
    paper.scoringRate[7][1] = 66;
    ASSERT_TRUE(WritePaper(paper, file));
    const std::string bytes = test::ReadBytes(file);
    // MAIN must open the file with its keys in write order, and a half-point grade keeps its
    // decimal.
    EXPECT_EQ(bytes.find("[MAIN]\r\nAnswerSheetType=2\r\nStandardScoreForAll=9\r\nTestTotal=1\r\nGRADE_A=90\r\n"
              "GRADE_B=0\r\nGRADE_C=0\r\nGRADE_D=59.5\r\nScoreParagraphSpacing=5\r\n[CorrectAnswer]\r\n"),
              0u);
    // Values below 1 lose the leading zero (0.5 is written .5); the StandardScore default is the
    // paper-wide standard 9, and ScoringRate starts at 0_0.
    EXPECT_NE(bytes.find("[CorrectAnswer]\r\ndefault=\r\n1=AB\r\n[StandardScore]\r\ndefault=9\r\n1=5\r\n"
                         "[Mark]\r\ndefault=0\r\n1=.5\r\n[ScoringRate]\r\n0_0=0\r\n"),
              std::string::npos);
    // scoringRate[7][1] is written as 1_7, and the second index stops at 9.
    EXPECT_NE(bytes.find("1_7=66\r\n1_8=0\r\n1_9=0\r\n[SubjectiveQuestions]\r\n"), std::string::npos);
    // A negative fraction also loses its leading zero.
    EXPECT_NE(bytes.find("1_0=-.25\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("1_10="), std::string::npos);
}

TEST_F(PaperFileTest, WrittenPaperReadsBackUnchanged) {
    TestPaper paper;
    paper.standardScoreForAll = 9;
    // Question i gets mark i*0.25 and standard i%10, so question 500 reads back 125 and question
    // 13 reads back 3.
    for (int i = 1; i <= kMaxQuestions; ++i) test::AddQuestion(paper, "ACD", i * 0.25, static_cast<std::int16_t>(i % 10));
    paper.correctAnswer[0] = "A";
    paper.standardParams[9][kMaxQuestions] = 1.5;
    paper.scoringRate[0][3] = 42;
    ASSERT_TRUE(WritePaper(paper, file));
    const TestPaper back = Read();
    EXPECT_EQ(back.testTotal, kMaxQuestions);
    EXPECT_TRUE(back.usePerQuestionStandards);
    EXPECT_EQ(back.scoringStandard[0], 9);
    EXPECT_EQ(back.correctAnswer[0], "A");
    EXPECT_EQ(back.correctAnswer[kMaxQuestions], "ACD");
    EXPECT_EQ(back.scoringStandard[13], 3);
    EXPECT_EQ(back.mark[kMaxQuestions], 125);
    EXPECT_EQ(back.standardParams[9][kMaxQuestions], 1.5);
    EXPECT_EQ(back.scoringRate[0][3], 42);
}

TEST_F(PaperFileTest, UpdatingKeepsOtherKeysAndStaleQuestions) {
    // The existing file holds an extra MAIN key and a mark for question 3, beyond the single
    // question written next.
    Write("[MAIN]\r\nTestTotal=3\r\nComment=kept\r\n[Mark]\r\n3=7\r\n");
    TestPaper paper;
    test::AddQuestion(paper, "A", 2, 1);
    ASSERT_TRUE(WritePaper(paper, file));
    const std::string bytes = test::ReadBytes(file);
    EXPECT_NE(bytes.find("Comment=kept\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("TestTotal=1\r\n"), std::string::npos);
    // Question 3's mark survives, though the paper now has only one question.
    EXPECT_NE(bytes.find("3=7\r\n"), std::string::npos);
}

TEST_F(PaperFileTest, FailedSaveLeavesTheFileAsItWas) {
    Write("[MAIN]\r\nTestTotal=3\r\n");
    TestPaper paper;
    // Writing to a folder path or into a missing folder fails.
    EXPECT_FALSE(WritePaper(paper, home / "ShiJuan"));  // a folder, not a file
    EXPECT_FALSE(WritePaper(paper, home / "missing" / "x.CHO"));
    EXPECT_EQ(test::ReadBytes(file), "[MAIN]\r\nTestTotal=3\r\n");
}

TEST_F(PaperFileTest, MissingPerQuestionValuesTakeTheDefault) {
    // Lines end in bare LF, keys may have spaces around '=', and values are trimmed.
    Write("[MAIN]\nTestTotal = 3\nStandardScoreForAll=2\n[CorrectAnswer]\ndefault=B\n1=A\n3= CD \n"
          "[StandardScore]\ndefault=4\n2=7\n[Mark]\ndefault=2\n1=\n");
    const TestPaper paper = Read();
    EXPECT_EQ(paper.testTotal, 3);
    // Question 2 has no CorrectAnswer key and takes the default B.
    EXPECT_EQ(paper.correctAnswer[2], "B");
    EXPECT_EQ(paper.correctAnswer[3], "CD");
    // Question 1 takes the section default 4 rather than StandardScoreForAll 2.
    EXPECT_EQ(paper.scoringStandard[1], 4);
    EXPECT_EQ(paper.scoringStandard[2], 7);
    EXPECT_EQ(paper.scoringStandard[0], 2);  // always the default standard
    // An empty value for question 1 also takes the section default.
    EXPECT_EQ(paper.mark[1], 2);
    EXPECT_FALSE(paper.usePerQuestionStandards);
}

struct MainCase {
    const char* what;
    const char* main;
    int testTotal;
    int spacing;
    int standard;
    int sheetType;
};

class MainSection : public PaperFileTest, public ::testing::WithParamInterface<MainCase> {};

TEST_P(MainSection, ValuesBeyondTheModelAreBroughtInside) {
    const MainCase& c = GetParam();
    Write(std::string("[MAIN]\r\n") + c.main);
    TestPaper paper;
    // answerSheetType starts at 4, so a negative value in the file shows the old value being kept.
    paper.answerSheetType = 4;
    ReadPaper(paper, file);
    EXPECT_EQ(paper.testTotal, c.testTotal) << c.what;
    EXPECT_EQ(paper.scoreParagraphSpacing, c.spacing) << c.what;
    EXPECT_EQ(paper.standardScoreForAll, c.standard) << c.what;
    EXPECT_EQ(paper.scoringStandard[0], c.standard) << c.what;
    EXPECT_EQ(paper.answerSheetType, c.sheetType) << c.what;
}

// An empty MAIN gives 0 questions, spacing 10, standard 1 and sheet type 0. Spacing below 1
// becomes 10, is capped at 32767 and drops fractions. TestTotal is held to 0..500. A standard of
// 12 becomes 1. A negative sheet type keeps the prior value.
INSTANTIATE_TEST_SUITE_P(
    Values, MainSection,
    ::testing::Values(
        MainCase{"empty", "", 0, 10, 1, 0},
        MainCase{"spacing 0", "ScoreParagraphSpacing=0\r\n", 0, 10, 1, 0},
        MainCase{"spacing negative", "ScoreParagraphSpacing=-5\r\n", 0, 10, 1, 0},
        MainCase{"spacing huge", "ScoreParagraphSpacing=99999\r\n", 0, 32767, 1, 0},
        MainCase{"spacing half", "ScoreParagraphSpacing=2.5\r\n", 0, 2, 1, 0},
        MainCase{"too many questions", "TestTotal=9999\r\n", 500, 10, 1, 0},
        MainCase{"negative questions", "TestTotal=-3\r\n", 0, 10, 1, 0},
        MainCase{"standard 9", "StandardScoreForAll=9\r\n", 0, 10, 9, 0},
        MainCase{"standard 12", "StandardScoreForAll=12\r\n", 0, 10, 1, 0},
        MainCase{"negative sheet type", "AnswerSheetType=-1\r\n", 0, 10, 1, 4},
        MainCase{"huge sheet type", "AnswerSheetType=1e9\r\n", 0, 10, 1, 32767}));

// With zero questions the per-question sections are not read, so question 1 keeps A.
TEST_F(PaperFileTest, EmptyPaperKeepsThePerQuestionTables) {
    Write("[MAIN]\r\nTestTotal=0\r\n[CorrectAnswer]\r\n1=Z\r\n");
    TestPaper paper;
    paper.correctAnswer[1] = "A";
    ReadPaper(paper, file);
    EXPECT_EQ(paper.correctAnswer[1], "A");
}

// A paper stating more questions than it can hold, or than its template lays out, is said
// to be so rather than marked with questions nobody can answer.
TEST_F(PaperFileTest, StatedQuestionCountIsKeptAndCheckedAgainstTheTemplate) {
    TemplateModel sixty;
    sixty.questionsTotal = 60;
    const struct {
        const char* main;
        const char* problem;
    } cases[] = {
        {"TestTotal=60\r\n", ""},
        {"TestTotal=59.5\r\n", ""},
        {"TestTotal=61\r\n", "the test paper has 61 questions, but its answer-sheet template lays out only 60"},
        {"TestTotal=99999\r\n", "the test paper states 99999 questions; a paper holds at most 500"},
    };
    for (const auto& [main, problem] : cases) {
        Write(std::string("[MAIN]\r\n") + main);
        TestPaper paper;
        const PaperFileRead read = ReadPaper(paper, file);
        EXPECT_EQ(read.problem, ProfileFile::Problem::kNone);
        EXPECT_EQ(QuestionCountProblem(read.statedQuestions, sixty), problem) << main;
    }
}

TEST_F(PaperFileTest, AFileTooLargeReadsAsNoPaperAndSaysSo) {
    Write("[MAIN]\r\nTestTotal=3\r\n");
    // The file is grown past the size limit without writing data; the read reports kTooLarge and
    // fills no questions.
    std::filesystem::resize_file(file, ProfileFile::kMaxFileBytes + 1);  // sparse
    TestPaper paper;
    EXPECT_EQ(ReadPaper(paper, file).problem, ProfileFile::Problem::kTooLarge);
    EXPECT_EQ(paper.testTotal, 0);
}

}  // namespace
}  // namespace veltora
