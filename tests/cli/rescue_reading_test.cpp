// The rescue reading on rendered sheets of every shipped template: the self-check passes
// every sheet the method reads within its limits (and the rescue then never runs, so the
// result is the method's to the last cell), fails a sheet the method reads off a drifting
// grid, and the rescue reads the sheets beyond the method's reach exactly.
#include <gtest/gtest.h>

#include <QPainter>

#include "cli/damaged_sheet.h"
#include "cli/gui_application.h"
#include "recognition/opencv/rescue_frame_finder.h"
#include "recognition/recognition_diagnostics.h"
#include "recognition/self_check.h"
#include "reports/qt/qimage_raster.h"
#include "reports/qt/sheet_degradation.h"
#include "scoring/score_sheet.h"
#include "scoring/sheet_doubt.h"
#include "support/shipped_templates.h"
#include "workflow/read_sheet.h"

namespace veltora {
namespace {

Workspace MarkingWorkspace(const TemplateModel& model) {
    Workspace ws;
    ws.templ = model;
    ws.paper.ExtendTo(model.questionsTotal, 1);
    ws.currentSheet = static_cast<std::int16_t>(ws.AppendSheet("sheet.png"));
    return ws;
}

test::FilledSheet FillSheet(const std::string& templateName, double dpi = 150) {
    return test::FillShippedSheet(templateName, dpi, 41, "6022140761");
}

// One reading of `image` into a fresh workspace.
struct Reading {
    bool recognised = false;
    RescuePass rescue;
    Recogniser recogniser;
    Workspace ws;

    Reading(const Raster& image, const TemplateModel& model, bool rescueOn) : ws(MarkingWorkspace(model)) {
        rescue.enabled = rescueOn;
        recognised = ReadSheet(ws, recogniser, image, rescue);
    }
    std::vector<std::string> Answers() const {
        std::vector<std::string> answers;
        for (int q = 1; q <= ws.templ.questionsTotal; ++q) answers.push_back(ws.Answer(q, ws.currentSheet));
        return answers;
    }
};

struct Condition {
    const char* name;
    test::SheetDamage damage;
    double dpi = 150;
};

// Within the method's limits, as the rendered-sheet tests read them.
const Condition kInside[] = {
    {"Upright", {}},
    {"QuarterTurned", {.turnClockwise = 90}},
    {"UpsideDownTilted", {.turnClockwise = 180, .rotate = -6}},
    {"Keystone", {.keystone = 0.92}, 200},
    {"Photographed", {.turnClockwise = 270, .rotate = 2, .keystone = 0.9, .blur = 1.5, .noise = 4, .noiseSeed = 5, .jpegQuality = 30}},
    {"UnevenLightNoise", {.unevenLight = 0.5, .noise = 4}},
    {"SteepestLightFallOff", {.unevenLight = 0.65}},
};

// Beyond them: the method fails or reads off a drifting grid.
const Condition kBeyond[] = {
    {"Turned15", {.rotate = 15}},
    {"Turned25QuarterTurn", {.turnClockwise = 90, .rotate = -25}},
    {"Slant07", {.rotate = 5, .keystone = 0.7}},
    {"Slant06UpsideDown", {.turnClockwise = 180, .rotate = -5, .keystone = 0.6}},
    {"Blurred5", {.blur = 5}},
};

using Case = std::tuple<std::string, Condition>;
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

class InsideTheLimits : public ::testing::TestWithParam<Case> {};

TEST_P(InsideTheLimits, PassesTheSelfCheckAndNeverRunsTheRescue) {
    const auto& [templateName, condition] = GetParam();
    const test::FilledSheet filled = FillSheet(templateName, condition.dpi);
    const Raster image = ToRaster(test::DamagedSheet(filled.design, condition.damage));
    const Reading off(image, filled.design.model, false);
    const Reading on(image, filled.design.model, true);
    ASSERT_TRUE(on.recognised) << FormatDiagnostics(Diagnose(on.recogniser, filled.design.model));
    const SelfCheck check = CheckPlacedGrid(off.recogniser, filled.design.model, image);
    EXPECT_TRUE(check.passed) << check.reason << ": drift " << check.lawDrift << ", residual " << check.sideResidual;
    EXPECT_EQ(on.rescue.runs, 0);
    EXPECT_FALSE(on.recogniser.Rescued());
    EXPECT_FALSE(off.recogniser.GridUnconfirmed());
    EXPECT_EQ(FormatDiagnostics(Diagnose(on.recogniser, filled.design.model)),
              FormatDiagnostics(Diagnose(off.recogniser, filled.design.model)));
    EXPECT_EQ(on.Answers(), off.Answers());
    EXPECT_EQ(on.Answers(), filled.answers);
}

INSTANTIATE_TEST_SUITE_P(DaTiKa, InsideTheLimits,
                         ::testing::Combine(::testing::ValuesIn(test::ShippedTemplateNames()), ::testing::ValuesIn(kInside)),
                         CaseName);

class BeyondTheLimits : public ::testing::TestWithParam<Case> {};

TEST_P(BeyondTheLimits, EveryAnswerAndTheNumberComeBack) {
    const auto& [templateName, condition] = GetParam();
    const test::FilledSheet filled = FillSheet(templateName, condition.dpi);
    const Raster image = ToRaster(test::DamagedSheet(filled.design, condition.damage));
    const Reading on(image, filled.design.model, true);
    ASSERT_TRUE(on.recognised) << FormatDiagnostics(Diagnose(on.recogniser, filled.design.model));
    EXPECT_EQ(on.recogniser.LastExamineeNo(), filled.number);
    EXPECT_EQ(on.Answers(), filled.answers);
    // The rescue read the sheet exactly when the method alone could not read it right.
    const Reading off(image, filled.design.model, false);
    const bool methodRight = off.recognised && off.Answers() == filled.answers && off.recogniser.LastExamineeNo() == filled.number;
    EXPECT_EQ(on.recogniser.Rescued(), !methodRight);
    EXPECT_FALSE(off.recogniser.Rescued());
}

INSTANTIATE_TEST_SUITE_P(DaTiKa, BeyondTheLimits,
                         ::testing::Combine(::testing::ValuesIn(test::ShippedTemplateNames()), ::testing::ValuesIn(kBeyond)),
                         CaseName);

// At a slant of 0.8 the method still finds the frame of every template, but on some its
// grid drifts off the bubbles: every reading that got an answer wrong must fail the check.
TEST(SelfCheck, FailsTheMethodsDriftingGridOnASlantedPhotograph) {
    int misread = 0;
    for (const std::string& templateName : test::ShippedTemplateNames()) {
        const test::FilledSheet filled = FillSheet(templateName);
        const Raster image = ToRaster(test::DamagedSheet(filled.design, {.keystone = 0.8}));
        const Reading method(image, filled.design.model, false);
        if (!method.recognised || method.Answers() == filled.answers) continue;
        ++misread;
        const SelfCheck check = CheckPlacedGrid(method.recogniser, filled.design.model);
        EXPECT_FALSE(check.passed) << templateName << ": drift " << check.lawDrift << ", head rows " << check.headDrift;
        // With the rescue off the reading stands, but none of it is trusted: every question
        // is doubtful, so the review puts the sheet before the teacher.
        const std::vector<SheetDoubt> doubts = AssessSheets(method.ws);
        ASSERT_EQ(doubts.size(), 1u) << templateName;
        EXPECT_EQ(static_cast<int>(doubts[0].questions.size()), ScoredQuestionCount(method.ws)) << templateName;
    }
    EXPECT_GT(misread, 0) << "no template is misread at this slant any more";
}

// A grid placed off the block reads paper where the block should be: here the block is
// looked for in the empty corner cells of the grid instead.
TEST(SelfCheck, FailsAReadingWhoseCalibrationBlockIsNotInk) {
    for (const std::string& templateName : test::ShippedTemplateNames()) {
        const test::FilledSheet filled = FillSheet(templateName);
        TemplateModel model = filled.design.model;
        ASSERT_TRUE(model.calibrationCell) << templateName;
        const Reading method(ToRaster(RenderSheet(filled.design)), model, false);
        ASSERT_TRUE(method.recognised) << templateName;
        EXPECT_TRUE(CheckPlacedGrid(method.recogniser, model).passed) << templateName;
        for (const GridCell corner : {GridCell{1, 1}, GridCell{model.cardColumns, model.cardRows}}) {
            model.calibrationCell = corner;
            const SelfCheck check = CheckPlacedGrid(method.recogniser, model);
            EXPECT_FALSE(check.passed) << templateName << ": shade " << check.calibrationShade;
            EXPECT_EQ(check.reason, "the calibration block does not read as ink");
        }
    }
}

// A shadow's edge across the grid of a sheet the method can place: its straight-line
// shading correction cannot follow the step, so the check sends the sheet to the rescue,
// which reads it right.
TEST(SelfCheck, SendsASheetWithAShadowsEdgeAcrossTheGridToTheRescue) {
    for (const std::string& templateName : test::ShippedTemplateNames()) {
        const test::FilledSheet filled = FillSheet(templateName);
        const Raster image = ToRaster(ShadowEdge(RenderSheet(filled.design), 0.55, 10, 0.35, 12));
        const Reading method(image, filled.design.model, false);
        ASSERT_TRUE(method.recognised) << templateName;
        const SelfCheck check = CheckPlacedGrid(method.recogniser, filled.design.model, image);
        EXPECT_EQ(check.reason, "the light on the paper steps across the grid") << templateName;
        EXPECT_GT(check.lightSteps, kMaxLightSteps) << templateName;
        const Reading rescued(image, filled.design.model, true);
        EXPECT_TRUE(rescued.recogniser.Rescued()) << templateName;
        EXPECT_EQ(rescued.Answers(), filled.answers) << templateName;
        EXPECT_EQ(rescued.recogniser.LastExamineeNo(), filled.number) << templateName;
    }
}

// A shadow whose edge crosses the frame of a sheet photographed at a slant: the frame is
// found where it is found without the shadow.
TEST(RescueFrameFinder, AShadowAcrossTheFrameLeavesItsCornersInPlace) {
    for (const std::string& templateName : test::ShippedTemplateNames()) {
        const test::FilledSheet filled = FillSheet(templateName);
        const QImage slanted = Keystone(RotateAboutCentre(RenderSheet(filled.design), 6), 0.75);
        const std::optional<FrameQuad> lit = FindFrameInnerEdge(ToRaster(slanted));
        const std::optional<FrameQuad> shaded = FindFrameInnerEdge(ToRaster(ShadowEdge(slanted, 0.6, 15, 0.35, 12)));
        ASSERT_TRUE(lit) << templateName;
        ASSERT_TRUE(shaded) << templateName;
        for (const auto corner : {&FrameQuad::tl, &FrameQuad::tr, &FrameQuad::bl, &FrameQuad::br}) {
            EXPECT_NEAR(((*shaded).*corner).x, ((*lit).*corner).x, 1.5) << templateName;
            EXPECT_NEAR(((*shaded).*corner).y, ((*lit).*corner).y, 1.5) << templateName;
        }
    }
}

// A broad dark band all round the picture (a desk seen through a gap, a border taped on)
// hides the frame from a search of the outermost outlines alone: it is found all the same,
// where it is found without the band.
TEST(RescueFrameFinder, AFrameInsideABroadDarkBandIsFoundAsWithoutIt) {
    const test::FilledSheet filled = FillSheet(test::ShippedTemplateNames().front());
    const QImage slanted = Keystone(RotateAboutCentre(RenderSheet(filled.design), 6), 0.75);
    QImage banded = slanted;
    {
        QPainter painter(&banded);
        painter.setPen(QPen(Qt::black, 40));
        painter.drawRect(QRectF(banded.rect()).adjusted(40, 40, -40, -40));
    }
    const std::optional<FrameQuad> plain = FindFrameInnerEdge(ToRaster(slanted));
    const std::optional<FrameQuad> ringed = FindFrameInnerEdge(ToRaster(banded));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(ringed);
    for (const auto corner : {&FrameQuad::tl, &FrameQuad::tr, &FrameQuad::bl, &FrameQuad::br}) {
        EXPECT_NEAR(((*ringed).*corner).x, ((*plain).*corner).x, 1.5);
        EXPECT_NEAR(((*ringed).*corner).y, ((*plain).*corner).y, 1.5);
    }
}

TEST(RescueReading, APictureWithoutAFrameStaysUnrecognisedAndKeepsTheMethodsFindings) {
    test::EnsureGuiApplication();
    QImage blank(1200, 1600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const Raster image = ToRaster(AddNoise(blank, 3, 1));
    const TemplateModel model = FillSheet(test::ShippedTemplateNames().front()).design.model;
    const Reading reading(image, model, true);
    EXPECT_FALSE(reading.recognised);
    EXPECT_EQ(reading.rescue.runs, 1);
    EXPECT_FALSE(reading.recogniser.Rescued());
    EXPECT_EQ(reading.recogniser.Stage(), RecognitionStage::kCoarseBorder);
    EXPECT_EQ(reading.ws.Answer(1, reading.ws.currentSheet), "");
}

}  // namespace
}  // namespace veltora
