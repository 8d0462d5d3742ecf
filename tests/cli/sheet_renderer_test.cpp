/*
 * Checks the answer-sheet renderer and the image degradation effects through the pixels they
 * produce. For each shipped template, a rendered sheet is sampled at cell centres with the same
 * window average the recogniser uses. A blank sheet must show a dark frame, corner mark and
 * calibration cell with light bubbles. Marked answers and examinee digits must darken exactly
 * their own cells. Further tests cover seed determinism, refusal of marks a template cannot hold,
 * template loading errors, answer splitting, and each degradation effect on a small synthetic
 * pattern.
 */
#include "reports/qt/sheet_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "cli/damaged_sheet.h"
#include "reports/qt/sheet_degradation.h"
#include "support/shipped_templates.h"
#include "support/temp_home.h"
#include "template/template_validation.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// The recogniser's grey level of a pixel.
double Grey(QRgb pixel) { return (9798.0 * qRed(pixel) + 19235.0 * qGreen(pixel) + 3735.0 * qBlue(pixel)) / 32768; }

// Mean grey over the window the recogniser averages: +-0.2 pitch around the point.
double WindowGrey(const QImage& image, QPointF centre, double halfWidth) {
    double sum = 0;
    int count = 0;
    // The bounds are truncated to int, so the window covers every whole row and column from
    // trunc(centre - halfWidth) to trunc(centre + halfWidth) inclusive; a centre of 10.5 with
    // halfWidth 3.9 gives 6 to 14, nine pixels a side, 81 in all.
    for (int y = static_cast<int>(centre.y() - halfWidth); y <= static_cast<int>(centre.y() + halfWidth); ++y)
        for (int x = static_cast<int>(centre.x() - halfWidth); x <= static_cast<int>(centre.x() + halfWidth); ++x) {
            // Grey's three weights add up to 32768, so pure white averages to 255 and pure black
            // to 0; the thresholds in the tests are on that scale.
            sum += Grey(image.pixel(x, y));
            ++count;
        }
    return sum / count;
}

// Maps an option position to its grid cell: orientation 1 steps down the rows from the item's
// first cell, and any other orientation steps along the columns. Position -1 is the cell just
// before the first option.
GridCell Cell(const ItemLayout& item, int position) {
    return item.orientation == 1 ? GridCell{item.x, item.y + position} : GridCell{item.x + position, item.y};
}

class RenderedTemplate : public ::testing::TestWithParam<std::string> {
protected:
    // Each instance loads the shipped template named by its parameter.
    void SetUp() override { spec_ = test::ShippedSheetSpec(GetParam()); }
    // Half-width of the averaging window in pixels: 0.2 of the column pitch, converted from
    // millimetres at the sheet's dpi; a 5 mm pitch at 100 dpi gives 0.2 * 5 * 100 / 25.4, about
    // 3.9 pixels.
    double Window() const { return 0.2 * spec_.layout.pitchX * spec_.dpi / 25.4; }

    SheetSpec spec_;
};

TEST_P(RenderedTemplate, BlankSheetShowsFrameCalibrationAndLightBubbles) {
    const QImage image = RenderSheet(spec_);
    EXPECT_EQ(image.size(), SheetPixelSize(spec_));
    const QPointF calibration =
        CellCentrePixels(spec_, {spec_.layout.calibrationColumn, spec_.layout.calibrationRow});
    EXPECT_LT(WindowGrey(image, calibration, Window()), 20);

    const RectMm inner = FrameInnerMm(spec_.layout, spec_.model);
    const double scale = spec_.dpi / 25.4;
    // Sampled half the frame thickness outside the inner rectangle, halfway down its left side, so
    // the point falls in the middle of the frame line.
    const QPointF frameLeft((inner.left - spec_.layout.frameThickness / 2) * scale, (inner.top + inner.bottom) / 2 * scale);
    EXPECT_LT(Grey(image.pixel(frameLeft.toPoint())), 20);
    // Centre of a mark square sitting in the inner top-right corner.
    const QPointF mark((inner.right - spec_.layout.markSize / 2) * scale, (inner.top + spec_.layout.markSize / 2) * scale);
    EXPECT_LT(Grey(image.pixel(mark.toPoint())), 20);

    for (int q = 1; q <= spec_.model.questionsTotal; ++q) {
        const ItemLayout& item = spec_.model.questions[q];
        // k starts at -1, so the cell before the first option must stay light as well as every
        // option cell.
        for (int k = -1; k < item.fills; ++k)
            EXPECT_GT(WindowGrey(image, CellCentrePixels(spec_, Cell(item, k)), Window()), 170) << q << " " << k;
    }
}

TEST_P(RenderedTemplate, FilledBubblesAreDarkWhereTheTemplateSaysAndOthersStayLight) {
    // A fixed seed draws the same answers on every run, so a failing question number can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<std::string> answers;
    for (int q = 1; q <= spec_.model.questionsTotal; ++q) {
        const int option = static_cast<int>(random() % (spec_.model.questions[q].fills + 1));  // fills = blank
        // option ranges over 0..fills, where fills means no answer; any other value picks a label
        // from returnTable[1], whose labels start at index 1, hence option + 1.
        answers.push_back(option < spec_.model.questions[q].fills ? spec_.model.returnTable[1][option + 1] : "");
    }
    std::string error;
    ASSERT_TRUE(MarkAnswers(spec_, answers, error)) << error;
    // The first idDigitNumber digits of a fixed string, so the number always fits the template.
    const std::string number = std::string("9081726354").substr(0, static_cast<std::size_t>(spec_.model.idDigitNumber));
    ASSERT_TRUE(MarkExamineeNumber(spec_, number, error)) << error;
    const QImage image = RenderSheet(spec_);

    for (int q = 1; q <= spec_.model.questionsTotal; ++q) {
        const ItemLayout& item = spec_.model.questions[q];
        for (int k = 0; k < item.fills; ++k) {
            const double grey = WindowGrey(image, CellCentrePixels(spec_, Cell(item, k)), Window());
            // answers is indexed from 0 while questions start at 1; each drawn answer is one label
            // or empty, so at most one option per question is dark.
            const bool filled = answers[q - 1] == spec_.model.returnTable[1][k + 1];
            if (filled) EXPECT_LT(grey, 100) << "question " << q << " option " << k + 1;
            else EXPECT_GT(grey, 170) << "question " << q << " option " << k + 1;
        }
    }
    for (int d = 1; d <= spec_.model.idDigitNumber; ++d)
        for (int k = 0; k < kIdDigitCells; ++k) {
            const double grey = WindowGrey(image, CellCentrePixels(spec_, Cell(spec_.model.digits[d], k)), Window());
            // Cell k of a digit stands for the value k, so only the cell matching that digit must
            // be dark; unmarked digit cells must be lighter still than unmarked options (200
            // against 170).
            if (number[d - 1] - '0' == k) EXPECT_LT(grey, 100) << "digit " << d;
            else EXPECT_GT(grey, 200) << "digit " << d << " cell " << k;
        }
}

TEST_P(RenderedTemplate, WritesAVectorPdf) {
    test::TempHome folder(false);
    ASSERT_TRUE(WriteSheetPdf(spec_, folder / "sheet.pdf"));
    // Only the header signature of the written file is checked.
    EXPECT_EQ(test::ReadBytes(folder / "sheet.pdf").substr(0, 5), "%PDF-");
}

// Instances are named after the template, so a failure shows which layout broke.
INSTANTIATE_TEST_SUITE_P(DaTiKa, RenderedTemplate, ::testing::ValuesIn(test::ShippedTemplateNames()),
                         [](const auto& info) { return info.param; });

class SheetMarks : public ::testing::Test {
protected:
    void SetUp() override { spec_ = test::ShippedSheetSpec("XuanZe60_KaoHao8"); }
    SheetSpec spec_;
};

TEST_F(SheetMarks, SameSeedDrawsTheSameSheetAndAnotherSeedDiffers) {
    std::string error;
    // One label, a lower-case two-letter answer, a blank and another label; the spec holds four
    // marks afterwards.
    ASSERT_TRUE(MarkAnswers(spec_, {"A", "bc", "", "D"}, error));
    EXPECT_EQ(spec_.marks.size(), 4u);
    // Rendering the same spec twice must give identical images, while a seed one higher must
    // change the image.
    SheetSpec other = spec_;
    other.seed = spec_.seed + 1;
    EXPECT_EQ(RenderSheet(spec_), RenderSheet(spec_));
    EXPECT_NE(RenderSheet(spec_), RenderSheet(other));
}

TEST_F(SheetMarks, RefusesAnswersAndNumbersTheTemplateCannotHold) {
    std::string error;
    // A refused call returns false and sets error, although the first answer here is valid.
    EXPECT_FALSE(MarkAnswers(spec_, {"A", "X"}, error));
    EXPECT_EQ(error, "question 2 has no option \"X\"");
    // 61 answers are one more than this template's questions; below, a nine-digit number is too
    // long for it and "12a4" holds a non-digit.
    EXPECT_FALSE(MarkAnswers(spec_, std::vector<std::string>(61, "A"), error));
    EXPECT_FALSE(MarkExamineeNumber(spec_, "123456789", error));
    EXPECT_FALSE(MarkExamineeNumber(spec_, "12a4", error));
    // No refused call leaves a mark behind, not even the valid first answer.
    EXPECT_TRUE(spec_.marks.empty());
}

TEST(MakeSheetSpec, RefusesMissingAndUnprintableTemplates) {
    test::TempHome home;
    // A template with no [PRINT] section, and one with 500 columns; each must be refused with a
    // message naming its problem.
    test::WriteBytes(home / "DaTiKa" / "NoPrint.DTK",
                     "[MAIN]\r\nQuestions_Total=1\r\nCARD_Columns=5\r\nCARD_Rows=5\r\n"
                     "[Fills]\r\ndefault=4\r\n[X]\r\ndefault=1\r\n[Y]\r\ndefault=1\r\n");
    test::WriteBytes(home / "DaTiKa" / "TooBig.DTK", "[MAIN]\r\nQuestions_Total=1\r\nCARD_Columns=500\r\nCARD_Rows=5\r\n");
    const AppContext context(home.Path());
    std::string error;
    // error is reused, and each find checks the message of the latest call.
    EXPECT_FALSE(MakeSheetSpec(context, "Absent", error));
    EXPECT_NE(error.find("no template named \"Absent\""), std::string::npos) << error;
    EXPECT_FALSE(MakeSheetSpec(context, "NoPrint", error));
    EXPECT_NE(error.find("[PRINT]"), std::string::npos) << error;
    EXPECT_FALSE(MakeSheetSpec(context, "TooBig", error));
    EXPECT_NE(error.find("CARD_Columns is 500"), std::string::npos) << error;
}

TEST(SplitAnswers, KeepsEmptyAnswersInPlace) {
    // A space after a comma is dropped and an empty field between commas stays in place as an
    // empty answer; an empty string gives no answers at all, not one empty answer.
    EXPECT_EQ(SplitAnswers("A, BC,,D"), (std::vector<std::string>{"A", "BC", "", "D"}));
    EXPECT_TRUE(SplitAnswers("").empty());
}

// A white image with a black square in its top-left quarter.
QImage TestPattern() {
    // The square spans pixels 2 to 11 on both axes of a 40 by 30 image.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

TEST(SheetDegradation, QuarterTurnMovesTheTopLeftToTheTopRight) {
    // A quarter turn swaps width and height: point (5, 5) in the square lands at (24, 5), near the
    // top right, and the top left turns white. A 360-degree turn gives the pattern back unchanged.
    const QImage turned = TurnQuarter(TestPattern(), 90);
    ASSERT_EQ(turned.size(), QSize(30, 40));
    EXPECT_EQ(qRed(turned.pixel(30 - 1 - 5, 5)), 0);
    EXPECT_EQ(qRed(turned.pixel(5, 5)), 255);
    EXPECT_EQ(TurnQuarter(TestPattern(), 360), TestPattern());
}

TEST(SheetDegradation, GeometricEffectsKeepTheSizeAndUncoverTheTable) {
    const QImage rotated = RotateAboutCentre(TestPattern(), 30);
    EXPECT_EQ(rotated.size(), QSize(40, 30));
    // Corners uncovered by the rotation take the table colour exactly.
    EXPECT_EQ(rotated.pixel(0, 0), kTableColour.rgb());
    // Keystone 0.8 narrows the far edge, so the top-left corner is uncovered too.
    const QImage slanted = Keystone(TestPattern(), 0.8);
    EXPECT_EQ(slanted.size(), QSize(40, 30));
    EXPECT_EQ(slanted.pixel(0, 0), kTableColour.rgb());
    EXPECT_EQ(qRed(slanted.pixel(20, 29)), 255);  // the near edge keeps its width
}

TEST(SheetDegradation, LightBlurNoiseAndJpegChangeTheGreyLevelsAsAsked) {
    const QImage pattern = TestPattern();
    const QImage lit = UnevenLight(pattern, 0.6);
    // Uneven light darkens the bottom-right corner below the centre and to under 110 from white.
    EXPECT_LT(qRed(lit.pixel(39, 29)), qRed(lit.pixel(20, 15)));
    EXPECT_LT(qRed(lit.pixel(39, 29)), 110);

    const QImage blurred = GaussianBlur(pattern, 2);
    EXPECT_GT(qRed(blurred.pixel(2, 7)), 40);   // the square's edge softens
    EXPECT_LT(qRed(blurred.pixel(7, 7)), 40);   // its middle stays dark

    // A flat 128 grey makes the noise measurable: over 40000 pixels the standard deviation,
    // sqrt(mean of squares minus square of mean), must be within 0.3 of the asked 5. The same seed
    // 3 must repeat the same noise.
    QImage grey(200, 200, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    const QImage noisy = AddNoise(grey, 5, 3);
    double sum = 0, squares = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const double d = qRed(noisy.pixel(x, y)) - 128.0;
            sum += d;
            squares += d * d;
        }
    EXPECT_NEAR(std::sqrt(squares / 40000 - (sum / 40000) * (sum / 40000)), 5, 0.3);
    EXPECT_EQ(AddNoise(grey, 5, 3), noisy);

    // Quality 20 compresses hard, yet the round trip must still decode to an image of the same
    // size.
    const QImage compressed = JpegRoundTrip(pattern, 20);
    ASSERT_FALSE(compressed.isNull());
    EXPECT_EQ(compressed.size(), pattern.size());
}

}  // namespace
}  // namespace veltora
