/*
 * Checks LoadTemplate and TemplateInteger against template files written by hand. Each test makes
 * a TemplateFolder, writes one or more files into its DaTiKa folder, loads a file by name into a
 * TemplateModel and inspects the fields. Some tests pass the loaded model on to ValidateTemplate,
 * which reports files that load but cannot be used. A model can be reused across loads, so later
 * tests check what a second load keeps from the first. The number parsing (rounding, clamping,
 * junk text) is pinned both directly and through a count read from a file.
 */
#include "template/template_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_context.h"
#include "app/encoding.h"
#include "support/temp_home.h"
#include "template/template_validation.h"

namespace veltora {
namespace {

// A program folder holding hand-written templates, stored as the program stores them.
class TemplateFolder {
public:
    TemplateFolder() : home_(false), context_(home_.Path()) {}

    // Every "\n" becomes "\r\n" before the text goes through Utf8ToGbk. This lets a test write its
    // file as a plain raw string with single newlines.
    void Write(const std::string& fileName, std::string_view utf8Lines) {
        std::string crlf;
        for (const char c : utf8Lines) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        test::WriteBytes(home_ / "DaTiKa" / fileName, Utf8ToGbk(crlf));
    }
    const AppContext& Context() const { return context_; }

private:
    test::TempHome home_;
    AppContext context_;
};

// This template has 4 questions on a 12 × 9 grid with 3 head rows, 2 digits and 2 return sets.
// Some keys are left missing or empty on purpose: Fills 3 is empty, question 4 has no Fills key,
// Return_1 has no key 4, Name covers only question 1, and Orientation has only a default. The
// tests use these gaps to see where the section default is used.
constexpr std::string_view kSmallTemplate = R"([MAIN]
Questions_Total=4
CARD_Columns=12
CARD_Rows=9
CARD__Head_Rows=3
ID_DigitNumber=2
ReturnCounts=2
[Return_1]
1=A
2=B
3= C
[Return_2]
1=0
2=1
[ID_Orientation]
default=1
[ID_Return]
default=2
[ID_X]
default=4
1=3
[ID_Y]
default=-2
[Orientation]
default=0
[OrientationY]
2=1
[Fills]
default=4
3=
2=3
[Return]
default=1
[X]
default=3
4=9
[Y]
default=2
1=2
2=3
3=4
4=5
[Name]
1=Q-one
)";

// The name "  Small " is trimmed before the lookup, and " C" is stored as "C". A missing return
// key gives an empty string, 4 questions give 6 entries, and a question with no name is named by
// its number ("2").
TEST(LoadTemplate, ReadsEveryValueWithDefaultsForMissingAndEmptyKeys) {
    TemplateFolder folder;
    folder.Write("Small.DTK", kSmallTemplate);
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "  Small ", model));

    EXPECT_EQ(model.questionsTotal, 4);
    EXPECT_EQ(model.cardColumns, 12);
    EXPECT_EQ(model.cardRows, 9);
    EXPECT_EQ(model.cardHeadRows, 3);
    EXPECT_EQ(model.idDigitNumber, 2);
    EXPECT_EQ(model.returnCounts, 2);
    EXPECT_EQ(model.returnTable[1][3], "C");
    EXPECT_EQ(model.returnTable[1][4], "");
    EXPECT_EQ(model.returnTable[2][2], "1");

    ASSERT_EQ(model.digits.size(), 4u);  // 0..IdDigitNumber+1
    // Digit 1 takes x = 3 from its own key. Digit 2 has no keys, so its x, y, orientation and
    // return set all take the section defaults (4, -2, 1, 2).
    EXPECT_EQ(model.digits[1].x, 3);
    EXPECT_EQ(model.digits[2].x, 4);
    EXPECT_EQ(model.digits[2].y, -2);
    EXPECT_EQ(model.digits[2].orientation, 1);
    EXPECT_EQ(model.digits[2].returnSet, 2);
    EXPECT_EQ(model.digits[3].x, 0);  // the extra element stays zero

    ASSERT_EQ(model.questions.size(), 6u);
    EXPECT_EQ(model.questions[1].orientation, 0);
    EXPECT_EQ(model.questions[2].orientation, 1);  // per question from "OrientationY"
    EXPECT_EQ(model.questions[2].fills, 3);
    EXPECT_EQ(model.questions[3].fills, 4);  // present but empty: the default
    EXPECT_EQ(model.questions[4].fills, 4);  // missing: the default
    EXPECT_EQ(model.questions[4].x, 9);
    EXPECT_EQ(model.questions[3].y, 4);
    EXPECT_EQ(model.questionNames[1], "Q-one");
    EXPECT_EQ(model.questionNames[2], "2");
}

// The calibration block's cell comes from the print section, and only when it lies in the
// answer grid (12 × 9 here).
TEST(LoadTemplate, TakesTheCalibrationCellFromThePrintSection) {
    // The cases are: no print section; an inner cell; the far corner (12, 9), which is accepted,
    // so both upper limits are inclusive. The last three cases have a missing row, column 13 and
    // row 0, and each leaves no cell. The print section is always appended after [Name].
    const struct {
        const char* print;
        std::optional<GridCell> cell;
    } cases[] = {
        {"", std::nullopt},
        {"[PRINT]\nCalibrationColumn=7\nCalibrationRow=4\n", GridCell{7, 4}},
        {"[PRINT]\nCalibrationColumn=12\nCalibrationRow=9\n", GridCell{12, 9}},
        {"[PRINT]\nCalibrationColumn=7\n", std::nullopt},
        {"[PRINT]\nCalibrationColumn=13\nCalibrationRow=4\n", std::nullopt},
        {"[PRINT]\nCalibrationColumn=7\nCalibrationRow=0\n", std::nullopt},
    };
    for (const auto& [print, cell] : cases) {
        TemplateFolder folder;
        folder.Write("Small.DTK", std::string(kSmallTemplate) + print);
        TemplateModel model;
        ASSERT_TRUE(LoadTemplate(folder.Context(), "Small", model));
        EXPECT_EQ(model.calibrationCell, cell) << print;
    }
}

// Files that load but must not be used: each would otherwise "recognise" every sheet with
// no answers.
TEST(LoadTemplate, DamagedFilesAreRefusedWithTheirReason) {
    // A file with only [MAIN] has no questions. A count with no Fills section gives 0 options.
    // Cutting the template before [X] loses X and Y, which leaves x = 0 and y = 0 with the default
    // 4 fills, so question 1 runs from (0, 0) to (3, 0). Replacing the first "=4"
    // (Questions_Total) with "=nan" is read as 0. LoadTemplate succeeds on each file, and only the
    // first problem is compared.
    const std::string_view small = kSmallTemplate;
    const struct {
        std::string contents;
        const char* refusal;
    } cases[] = {
        {"[MAIN]\n", "Questions_Total is 0"},
        {"[MAIN]\nQuestions_Total=4\nCARD_Columns=12\nCARD_Rows=9\n", "question 1: number of options is 0"},
        {std::string(small.substr(0, small.find("[X]"))), "question 1 uses the cells (0, 0) to (3, 0), off the grid"},
        {std::string(small).replace(small.find("=4"), 2, "=nan"), "Questions_Total is 0"},
    };
    for (const auto& [contents, refusal] : cases) {
        TemplateFolder folder;
        folder.Write("Bad.DTK", contents);
        TemplateModel model;
        ASSERT_TRUE(LoadTemplate(folder.Context(), "Bad", model));
        const std::vector<std::string> problems = ValidateTemplate(model);
        ASSERT_FALSE(problems.empty()) << contents;
        EXPECT_NE(problems.front().find(refusal), std::string::npos) << problems.front();
    }
}

// Only the file's length matters here. Even past ProfileFile::kMaxFileBytes, LoadTemplate returns
// true, and the size is reported by ValidateTemplate as the model's sole problem.
TEST(LoadTemplate, AFileTooLargeToBeATemplateSaysSo) {
    TemplateFolder folder;
    folder.Write("Huge.DTK", kSmallTemplate);
    const auto file = folder.Context().Path("DaTiKa/Huge.DTK");
    std::filesystem::resize_file(file, ProfileFile::kMaxFileBytes + 1);  // sparse: no real disk use
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Huge", model));
    EXPECT_EQ(ValidateTemplate(model), std::vector<std::string>{"file too large (over 64 MiB)"});
}

TEST(LoadTemplate, MissingFileLeavesTheModelUnchanged) {
    TemplateFolder folder;
    folder.Write("Small.DTK", kSmallTemplate);
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Small", model));
    EXPECT_FALSE(LoadTemplate(folder.Context(), "Absent", model));
    EXPECT_EQ(model.questionsTotal, 4);
    EXPECT_EQ(model.questions.size(), 6u);
}

TEST(LoadTemplate, MatchesFolderAndFileNamesWithoutRegardToCase) {
    TemplateFolder folder;
    folder.Write("MixedCase.dtk", kSmallTemplate);
    TemplateModel model;
    EXPECT_TRUE(LoadTemplate(folder.Context(), "MIXEDCASE", model));
}

// Both names are refused, even though the first one leads back to the same file. A parent step or
// a backslash in the name is enough for a refusal.
TEST(LoadTemplate, RefusesNamesThatLeaveTheTemplateFolder) {
    TemplateFolder folder;
    folder.Write("Small.DTK", kSmallTemplate);
    TemplateModel model;
    EXPECT_FALSE(LoadTemplate(folder.Context(), "../DaTiKa/Small", model));
    EXPECT_FALSE(LoadTemplate(folder.Context(), "sub\\Small", model));
}

// With no digits the array still has two entries. Entry 0 takes the ID_X default 5, while entry 1
// stays 0 even though the file has the key 1=6.
TEST(LoadTemplate, NoDigitsGivesEmptyDigitArrays) {
    TemplateFolder folder;
    folder.Write("NoId.DTK", "[MAIN]\nQuestions_Total=1\n[ID_X]\ndefault=5\n1=6\n");
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "NoId", model));
    EXPECT_EQ(model.idDigitNumber, 0);
    ASSERT_EQ(model.digits.size(), 2u);
    EXPECT_EQ(model.digits[0].x, 5);
    EXPECT_EQ(model.digits[1].x, 0);
}

// The Orientation section's per-question keys are not read. All three questions get its default 1,
// because per-question values come only from OrientationY.
TEST(LoadTemplate, OrientationKeysWithoutOrientationYSectionAllTakeTheDefault) {
    TemplateFolder folder;
    folder.Write("Orient.DTK", "[MAIN]\nQuestions_Total=3\n[Orientation]\ndefault=1\n1=0\n2=0\n3=0\n");
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Orient", model));
    for (int q = 1; q <= 3; ++q) EXPECT_EQ(model.questions[q].orientation, 1) << q;
}

// A load writes only the return sets up to its own ReturnCounts. After Three and then One are
// loaded, set 1 key 1 becomes "Z" and set 3 keeps "X" from the first load. Entry 51 of set 1,
// filled before either load, is not touched by them.
TEST(LoadTemplate, ReturnSetsOfAnEarlierTemplateSurviveALoadWithFewerSets) {
    TemplateFolder folder;
    folder.Write("Three.DTK", "[MAIN]\nReturnCounts=3\n[Return_1]\n1=A\n[Return_3]\n1=X\n");
    folder.Write("One.DTK", "[MAIN]\nReturnCounts=1\n[Return_1]\n1=Z\n");
    TemplateModel model;
    model.returnTable[1][51] = "kept";
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Three", model));
    ASSERT_TRUE(LoadTemplate(folder.Context(), "One", model));
    EXPECT_EQ(model.returnCounts, 1);
    EXPECT_EQ(model.returnTable[1][1], "Z");
    EXPECT_EQ(model.returnTable[3][1], "X");
    EXPECT_EQ(model.returnTable[1][51], "kept");
}

// ReturnCounts keeps the 30 as written, but sets are read only as far as the table reaches; set 21
// is read.
TEST(LoadTemplate, ReturnCountBeyondTheTableReadsOnlyTheTablesSets) {
    TemplateFolder folder;
    folder.Write("Many.DTK", "[MAIN]\nReturnCounts=30\n[Return_21]\n1=last\n[Return_22]\n1=beyond\n");
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Many", model));
    EXPECT_EQ(model.returnCounts, 30);
    EXPECT_EQ(model.returnTable[21][1], "last");
}

// Negative counts are stored as written, while the arrays are sized as for a count of 0.
TEST(LoadTemplate, NegativeCountsGiveEmptyItemArrays) {
    TemplateFolder folder;
    folder.Write("Negative.DTK", "[MAIN]\nQuestions_Total=-5\nID_DigitNumber=-1\n");
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Negative", model));
    EXPECT_EQ(model.questionsTotal, -5);
    EXPECT_EQ(model.questions.size(), 2u);
    EXPECT_EQ(model.questionNames.size(), 2u);
    EXPECT_EQ(model.digits.size(), 2u);
}

struct IntegerCase {
    const char* text;
    std::int16_t expected;
};

class TemplateIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(TemplateIntegerTest, TakesTheNearestSixteenBitValue) {
    EXPECT_EQ(TemplateInteger(GetParam().text), GetParam().expected);
}

// Halves round to the even neighbour (12.5 → 12, 13.5 → 14, -2.5 → -2). Empty or non-numeric text
// reads as 0, and surrounding spaces are ignored. Values are clamped to the int16 range, so 40000
// and 1E300 give 32767 and -40000 gives -32768.
INSTANTIATE_TEST_SUITE_P(Values, TemplateIntegerTest,
                         ::testing::Values(IntegerCase{"12.5", 12}, IntegerCase{"13.5", 14},
                                           IntegerCase{"-2.5", -2}, IntegerCase{"", 0},
                                           IntegerCase{"abc", 0}, IntegerCase{" 7 ", 7},
                                           IntegerCase{"32767", 32767}, IntegerCase{"40000", 32767},
                                           IntegerCase{"-40000", -32768}, IntegerCase{"1E300", 32767}));

// The same rounding applies to a count read from a file, and the arrays follow the rounded value:
// 13.5 gives 14 questions and 16 entries.
TEST(LoadTemplate, QuestionsTotalIsRoundedHalfToEven) {
    TemplateFolder folder;
    folder.Write("Half.DTK", "[MAIN]\nQuestions_Total=12.5\n");
    folder.Write("Odd.DTK", "[MAIN]\nQuestions_Total=13.5\n");
    TemplateModel model;
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Half", model));
    EXPECT_EQ(model.questionsTotal, 12);
    ASSERT_TRUE(LoadTemplate(folder.Context(), "Odd", model));
    EXPECT_EQ(model.questionsTotal, 14);
    EXPECT_EQ(model.questions.size(), 16u);
}

}  // namespace
}  // namespace veltora
