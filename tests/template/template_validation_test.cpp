/*
 * Checks ValidateTemplate against SmallTemplate, which passes with no problems. Each case breaks
 * one value at a time and expects exactly one problem, whose text names that value. The messages
 * also serve as worked limits: an item is reported as the range of cells it covers, against the
 * grid. For SmallTemplate the grid is columns 1..10 and rows -10..8, from 10 columns, 8 rows and
 * 11 head rows.
 */
#include "template/template_validation.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/small_template.h"

namespace veltora {
namespace {

TEST(ValidateTemplate, AcceptsAUsableTemplate) {
    EXPECT_TRUE(ValidateTemplate(test::SmallTemplate()).empty());
}

// Each case has a test name, a change to a valid model, and a piece of text the single reported
// problem must contain.
struct BrokenCase {
    const char* name;
    std::function<void(TemplateModel&)> breakIt;
    const char* mentions;
};

class ValidateTemplateBroken : public ::testing::TestWithParam<BrokenCase> {};

// Expecting exactly one problem also shows that each change trips only its own limit and no other.
TEST_P(ValidateTemplateBroken, ReportsTheValueOutsideTheLimits) {
    TemplateModel model = test::SmallTemplate();
    GetParam().breakIt(model);
    const std::vector<std::string> problems = ValidateTemplate(model);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(GetParam().mentions), std::string::npos) << problems[0];
}

// Worked ranges from these messages follow. A question running across at x = 98 with 4 options is
// reported from 97 to 101, one cell before x. A digit running down from y = 92 with 10 fills
// covers 92..101, and the same digit across from x = 95 covers 95..104. HeadAndRows gives 11 + 91
// = 102, and since only one problem comes back, 91 rows alone pass their own limit. The last
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Limits, ValidateTemplateBroken,
    ::testing::Values(
        BrokenCase{"ReturnSets", [](TemplateModel& m) { m.returnCounts = 22; }, "ReturnCounts is 22"},
        BrokenCase{"NegativeReturnSets", [](TemplateModel& m) { m.returnCounts = -1; }, "ReturnCounts"},
        BrokenCase{"Questions", [](TemplateModel& m) { m.questionsTotal = 501; }, "Questions_Total is 501"},
        BrokenCase{"NegativeQuestions", [](TemplateModel& m) { m.questionsTotal = -1; }, "Questions_Total"},
        BrokenCase{"Columns", [](TemplateModel& m) { m.cardColumns = 101; }, "CARD_Columns is 101"},
        BrokenCase{"OneColumn", [](TemplateModel& m) { m.cardColumns = 1; }, "CARD_Columns is 1"},
        BrokenCase{"OneRow", [](TemplateModel& m) { m.cardRows = 1; }, "CARD_Rows is 1"},
        BrokenCase{"HeadRows", [](TemplateModel& m) { m.cardHeadRows = 21; }, "CARD__Head_Rows is 21"},
        BrokenCase{"HeadAndRows", [](TemplateModel& m) { m.cardRows = 91; }, "CARD__Head_Rows + CARD_Rows is 102"},
        BrokenCase{"Digits", [](TemplateModel& m) { m.idDigitNumber = 21; }, "ID_DigitNumber is 21"},
        BrokenCase{"NegativeDigits", [](TemplateModel& m) { m.idDigitNumber = -3; }, "ID_DigitNumber"},
        BrokenCase{"QuestionReturnSet", [](TemplateModel& m) { m.questions[2].returnSet = 22; },
                   "question 2: return set is 22"},
        BrokenCase{"NegativeFills", [](TemplateModel& m) { m.questions[1].fills = -1; },
                   "question 1: number of options is -1"},
        BrokenCase{"ManyFills", [](TemplateModel& m) { m.questions[1].fills = 51; }, "number of options is 51"},
        BrokenCase{"OptionsPastTheGrid", [](TemplateModel& m) { m.questions[2].x = 98; },
                   "question 2 uses the cells (97, 3) to (101, 3)"},
        BrokenCase{"ReferenceCellBeforeTheGrid", [](TemplateModel& m) { m.questions[1].x = -20; },
                   "question 1 uses the cells (-21, 2)"},
        BrokenCase{"ReferenceCellAboveTheGrid",
                   [](TemplateModel& m) { m.questions[1] = ItemLayout{1, 4, 1, 5, -20}; },
                   "question 1 uses the cells (5, -21) to (5, -17)"},
        BrokenCase{"RowOutside", [](TemplateModel& m) { m.questions[1].y = 101; }, "question 1 uses"},
        BrokenCase{"DigitPastTheGrid", [](TemplateModel& m) { m.digits[1].y = 92; },
                   "examinee-number digit 1 uses the cells (3, 92) to (3, 101)"},
        BrokenCase{"DigitAcross", [](TemplateModel& m) { m.digits[1] = ItemLayout{0, 10, 2, 95, 1}; },
                   "(95, 1) to (104, 1)"},
        BrokenCase{"DigitReturnSet", [](TemplateModel& m) { m.digits[1].returnSet = -1; },
                   "examinee-number digit 1: return set is -1"},
        BrokenCase{"NoQuestions", [](TemplateModel& m) { m.questionsTotal = 0; }, "Questions_Total is 0"},
        BrokenCase{"QuestionWithoutOptions", [](TemplateModel& m) { m.questions[2].fills = 0; },
                   "question 2: number of options is 0"},
        BrokenCase{"OptionsOffTheGrid", [](TemplateModel& m) { m.questions[2].x = 8; },
                   "question 2 uses the cells (8, 3) to (11, 3), off the grid of columns 1..10 and rows -10..8"},
        BrokenCase{"OptionsOnTheFrame", [](TemplateModel& m) { m.questions[1] = ItemLayout{1, 4, 1, 0, 2}; },
                   "question 1 uses the cells (0, 2) to (0, 5), off the grid"},
        BrokenCase{"DigitAboveTheHeadRows", [](TemplateModel& m) { m.digits[1].y = -11; },
                   "examinee-number digit 1 uses the cells (3, -11) to (3, -2), off the grid"},
        BrokenCase{"FileTooLarge", [](TemplateModel& m) { m.fileProblem = "file too large (over 64 MiB)"; },
                   "file too large"}),
    [](const auto& info) { return std::string(info.param.name); });

// 400 is within the question limit, so the only problem left is that SmallTemplate's arrays,
// entries 0..3, hold two questions.
TEST(ValidateTemplate, ReportsLayoutArraysShorterThanTheirCounts) {
    TemplateModel model = test::SmallTemplate();
    model.questionsTotal = 400;  // the arrays still hold two questions
    const std::vector<std::string> problems = ValidateTemplate(model);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "only 2 question layouts are held for a count of 400");
}

}  // namespace
}  // namespace veltora
