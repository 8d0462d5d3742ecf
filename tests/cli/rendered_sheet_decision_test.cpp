// Every answer of a rendered sheet of every shipped template is decided right after
// recognition: turned every way, slightly tilted, keystoned, unevenly lit, noisy and
// JPEG-compressed. Answers include blanks and double marks.
#include <gtest/gtest.h>

#include "cli/damaged_sheet.h"
#include "recognition/recognition_diagnostics.h"
#include "recognition/recogniser.h"
#include "reports/qt/qimage_raster.h"
#include "scoring/mark_decision.h"
#include "support/shipped_templates.h"

namespace veltora {
namespace {

// One scanning condition: the dpi the sheet is rendered at, the damage done to it before
// recognition, and the orientation the recogniser must report. Left unset, these are 150 dpi, no
// damage and kMarkTopRight.
struct Condition {
    const char* name;
    double dpi = 150;
    test::SheetDamage damage = {};
    std::int16_t orientation = kMarkTopRight;
};

// Only the three quarter turns expect a different orientation mark; tilt, keystone, uneven light,
// noise and JPEG keep the upright one.
const Condition kConditions[] = {
    {.name = "Upright"},
    {.name = "Upright200", .dpi = 200},
    {.name = "Upright300", .dpi = 300},
    {.name = "QuarterTurnClockwise", .damage = {.turnClockwise = 90}, .orientation = kMarkBottomRight},
    {.name = "UpsideDown", .damage = {.turnClockwise = 180}, .orientation = kMarkBottomLeft},
    {.name = "QuarterTurnAnticlockwise", .damage = {.turnClockwise = 270}, .orientation = kMarkTopLeft},
    {.name = "TiltedPlus2", .dpi = 200, .damage = {.rotate = 2}},
    {.name = "TiltedMinus2", .damage = {.rotate = -2}},
    {.name = "Keystone", .dpi = 200, .damage = {.keystone = 0.92}},
    {.name = "UnevenLight", .damage = {.unevenLight = 0.5}},
    {.name = "Noise", .damage = {.noise = 4}},
    {.name = "Jpeg70", .dpi = 200, .damage = {.jpegQuality = 70}},
};

using Case = std::tuple<std::string, Condition>;

class RenderedSheetDecision : public ::testing::TestWithParam<Case> {};

TEST_P(RenderedSheetDecision, EveryAnswerIsDecidedAsMarked) {
    const auto& [templateName, condition] = GetParam();
    // sheet.answers holds the expected answer of each question, indexed from zero, and
    // sheet.number the examinee number put on the sheet; only the dpi changes with the condition.
    const test::FilledSheet sheet = test::FillShippedSheet(templateName, condition.dpi, 29, "2718281828");
    const TemplateModel& model = sheet.design.model;

    Recogniser recogniser;
    // The damage is applied to the rendered design before it becomes a raster, so recognition sees
    // only the degraded picture.
    const bool recognised = recogniser.RecogniseSheet(ToRaster(test::DamagedSheet(sheet.design, condition.damage)), model);
    // A failed recognition stops the test with the diagnostics, since orientation, number and
    // darkness would mean nothing after it.
    ASSERT_TRUE(recognised) << FormatDiagnostics(Diagnose(recogniser, model));
    EXPECT_EQ(recogniser.Orientation(), condition.orientation);
    EXPECT_EQ(recogniser.LastExamineeNo(), sheet.number);
    // Questions run from 1 to questionsTotal while answers is zero-based, hence q - 1; a blank
    // must decide to an empty answer and a double mark to both letters.
    for (int q = 1; q <= model.questionsTotal; ++q)
        EXPECT_EQ(DecideAnswer(model, q, recogniser.Darkness(), recogniser.Levels()), sheet.answers[static_cast<std::size_t>(q - 1)])
            << "question " << q;
}

// Every shipped template is crossed with each of the twelve conditions; a test is named by
// template and condition, joined by an underscore.
INSTANTIATE_TEST_SUITE_P(DaTiKa, RenderedSheetDecision,
                         ::testing::Combine(::testing::ValuesIn(test::ShippedTemplateNames()), ::testing::ValuesIn(kConditions)),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param).name; });

}  // namespace
}  // namespace veltora
