// The shipped designs read back: a rendered, filled and degraded sheet of every template is
// recognised, its examinee number is read, and every filled bubble is clearly darker than
// every blank one of the same question.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "cli/damaged_sheet.h"
#include "recognition/recogniser.h"
#include "reports/qt/qimage_raster.h"
#include "support/shipped_templates.h"

namespace veltora {
namespace {

struct Condition {
    const char* name;
    test::SheetDamage damage;
};

// Damage grows from none to one picture with every kind at once: a quarter turn, tilt, keystone,
// blur, seeded noise and JPEG quality 30.
constexpr Condition kConditions[] = {
    {"Upright", {}},
    {"QuarterTurned", {.turnClockwise = 90}},
    {"UpsideDownTilted", {.turnClockwise = 180, .rotate = -6}},
    {"Photographed",
     {.turnClockwise = 270, .rotate = 2, .keystone = 0.9, .blur = 1.5, .noise = 4, .noiseSeed = 5, .jpegQuality = 30}},
};

using Case = std::tuple<std::string, Condition>;

class RenderedSheetReads : public ::testing::TestWithParam<Case> {};

TEST_P(RenderedSheetReads, NumberAndMarksComeBack) {
    const auto& [templateName, condition] = GetParam();
    SheetSpec design = test::ShippedSheetSpec(templateName);

    // A fixed seed gives the same answers on every run, so a failing case can be reproduced.
    std::mt19937 random(11);
    std::vector<std::string> answers;
    for (int q = 1; q <= design.model.questionsTotal; ++q) {
        const int fills = design.model.questions[q].fills;
        // The remainder runs from 0 to fills; the extra value fills leaves the question blank.
        // With four options, 0 to 3 pick A to D and 4 picks none.
        const int option = static_cast<int>(random() % (fills + 1));  // fills: left blank
        // Answer texts come from returnTable row 1, whose columns start at 1; at most one option
        // is chosen, so each question has at most one filled bubble.
        answers.push_back(option < fills ? design.model.returnTable[1][option + 1] : "");
    }
    std::string error;
    // The number comes back only if marking succeeded; otherwise error says why.
    const std::optional<std::string> number = test::MarkSheet(design, answers, "3141592653", error);
    ASSERT_TRUE(number) << error;

    Recogniser recogniser;
    ASSERT_TRUE(recogniser.RecogniseSheet(ToRaster(test::DamagedSheet(design, condition.damage)), design.model));
    EXPECT_EQ(recogniser.LastExamineeNo(), *number);
    const DarknessMatrix& darkness = recogniser.Darkness();
    for (int q = 1; q <= design.model.questionsTotal; ++q) {
        const ItemLayout& item = design.model.questions[q];
        // Lower grey means darker. The lowest grey among blanks and the highest among filled are
        // compared; on a blank question lightestFilled stays 0, so every blank must read above 60.
        int darkestBlank = 255, lightestFilled = 0;
        for (int k = 0; k < item.fills; ++k) {
            // Orientation 1 lays the options down a column, otherwise along a row.
            const int grey = item.orientation == 1 ? darkness.At(item.x, item.y + k) : darkness.At(item.x + k, item.y);
            if (answers[q - 1] == design.model.returnTable[1][k + 1]) lightestFilled = std::max(lightestFilled, grey);
            else darkestBlank = std::min(darkestBlank, grey);
        }
        // With the darkest blank at 200 and the lightest filled at 40, the margin is 160 and
        // passes; 100 against 50 gives 50 and fails.
        EXPECT_GT(darkestBlank - lightestFilled, 60) << "question " << q;
    }
}

// Every template is crossed with each of the four conditions.
INSTANTIATE_TEST_SUITE_P(DaTiKa, RenderedSheetReads,
                         ::testing::Combine(::testing::ValuesIn(test::ShippedTemplateNames()), ::testing::ValuesIn(kConditions)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace veltora
