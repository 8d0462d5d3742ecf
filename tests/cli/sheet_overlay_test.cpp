// The marked-up sheet of a rendered sheet with known answers against a key: which cells are
// drawn filled, wrong, as the missed key, or doubtful (by the review's rules: a partly filled
// bubble, several options on a one-letter key); where the recogniser measured them, on a
// rescued sheet too; and that the drawing puts those colours on the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/damaged_sheet.h"
#include "cli/gui_application.h"
#include "recognition/recognition_diagnostics.h"
#include "reports/qt/overlay_painter.h"
#include "reports/qt/qimage_raster.h"
#include "scoring/overlay_model.h"
#include "workflow/annotate_sheets.h"

namespace veltora {
namespace {

constexpr const char* kTemplate = "XuanZe60_KaoHao8";
constexpr const char* kNumber = "31415926";
constexpr double kNearThreshold = 0.35;  // of a bubble filled: where the filled test decides

GridCell OptionCell(const ItemLayout& item, int option) {
    return item.orientation == 1 ? GridCell{item.x, item.y + option} : GridCell{item.x + option, item.y};
}

using T = CellTone;
const T E = T::kEmpty, F = T::kFilled, W = T::kWrong, K = T::kKey, D = T::kDoubtful;

struct QuestionCase {
    const char* marked;  // nullptr: option A partly filled, which may read either way
    const char* key;
    bool doubtful;
    bool wrong;
    std::vector<CellTone> tones;  // options A..D
};

const QuestionCase kCases[] = {
    {"A", "A", false, false, {F, E, E, E}},   // right
    {"B", "A", false, true, {K, W, E, E}},    // wrong: the key's bubble shown where it was
    {"", "C", false, true, {E, E, K, E}},     // left blank
    {"AB", "AC", false, true, {F, W, K, E}},  // one bubble too many, one missed
    {"A", "AB", false, true, {F, K, E, E}},   // one bubble too few
    {"D", "", false, false, {E, E, E, F}},    // no key: nothing is wrong
    {"B", "a", false, true, {K, W, E, E}},    // the key's letter case does not matter for the bubbles
    {"AB", "A", true, true, {D, D, D, D}},    // several options on a one-letter key: doubtful outranks wrong
    {nullptr, "A", true, false, {D, D, D, D}},  // a narrow margin, whatever it reads
    {nullptr, "", true, false, {D, D, D, D}},
};

class SheetOverlayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        design_ = test::ShippedSheetSpec(kTemplate);
        std::vector<std::string> answers;
        for (std::size_t q = 0; q < std::size(kCases); ++q) {
            answers.push_back(kCases[q].marked != nullptr ? kCases[q].marked : "");
            keys_.push_back(kCases[q].key);
            if (kCases[q].marked == nullptr)
                design_.scribbles.push_back({OptionCell(design_.model.questions[q + 1], 0), ScribbleKind::kPartial, kNearThreshold});
        }
        std::string error;
        ASSERT_TRUE(test::MarkSheet(design_, answers, kNumber, error)) << error;
        image_ = ToRaster(test::DamagedSheet(design_, {.turnClockwise = GetParam()}));
        ASSERT_TRUE(recogniser_.RecogniseSheet(image_, design_.model))
            << FormatDiagnostics(Diagnose(recogniser_, design_.model));
        overlay_ = BuildSheetOverlay(recogniser_, design_.model, keys_);
    }

    // Where the renderer drew a cell, in the pixels of the turned image.
    QPointF DrawnCentre(const ItemLayout& item, int position) const {
        const GridCell cell = item.orientation == 1 ? GridCell{item.x, item.y + position} : GridCell{item.x + position, item.y};
        const QPointF p = CellCentrePixels(design_, cell);
        const QSize size = SheetPixelSize(design_);
        if (GetParam() == 180) return {size.width() - 1 - p.x(), size.height() - 1 - p.y()};
        return p;
    }

    SheetSpec design_;
    std::vector<std::string> keys_;
    Raster image_;
    Recogniser recogniser_;
    SheetOverlay overlay_;
};

TEST_P(SheetOverlayTest, EveryOptionCellCarriesItsReadingAndItsVerdict) {
    ASSERT_TRUE(overlay_.recognised);
    ASSERT_EQ(overlay_.questions.size(), std::size(kCases)) << "only the questions with a key slot are shown";
    for (std::size_t q = 0; q < std::size(kCases); ++q) {
        const QuestionCase& c = kCases[q];
        const OverlayQuestion& shown = overlay_.questions[q];
        SCOPED_TRACE("question " + std::to_string(q + 1));
        EXPECT_EQ(shown.doubtful, c.doubtful);
        ASSERT_GE(shown.options.size(), c.tones.size());
        for (std::size_t j = 0; j < shown.options.size(); ++j) {
            const CellTone expected = j < c.tones.size() ? c.tones[j] : c.doubtful ? D : E;
            EXPECT_EQ(shown.options[j].tone, expected) << "option " << j;
        }
        if (c.marked == nullptr) continue;
        EXPECT_EQ(shown.answer, c.marked);
        EXPECT_EQ(shown.wrong, c.wrong);
        for (std::size_t j = 0; j < shown.options.size(); ++j)
            EXPECT_EQ(shown.options[j].filled, std::string(c.marked).find(static_cast<char>('A' + j)) != std::string::npos)
                << "option " << j;
    }
}

TEST_P(SheetOverlayTest, CellsAreWhereTheRendererDrewThemAndTheNumberIsRead) {
    const double reach = overlay_.cellWidth / 3;
    for (std::size_t q = 0; q < overlay_.questions.size(); ++q) {
        const ItemLayout& item = design_.model.questions[q + 1];
        for (std::size_t j = 0; j < overlay_.questions[q].options.size(); ++j) {
            const Point16 measured = overlay_.questions[q].options[j].centre;
            const QPointF drawn = DrawnCentre(item, static_cast<int>(j));
            EXPECT_LT(std::hypot(measured.x - drawn.x(), measured.y - drawn.y()), reach)
                << "question " << q + 1 << " option " << j;
        }
    }
    ASSERT_EQ(overlay_.digits.size(), std::string_view(kNumber).size());
    for (std::size_t d = 0; d < overlay_.digits.size(); ++d) {
        EXPECT_EQ(overlay_.digits[d].text, std::string(1, kNumber[d])) << "digit " << d + 1;
        EXPECT_FALSE(overlay_.digits[d].doubtful) << "digit " << d + 1;
        EXPECT_EQ(overlay_.digits[d].cells[static_cast<std::size_t>(kNumber[d] - '0')].tone, F);
    }
    const TemplateModel& m = design_.model;
    EXPECT_EQ(overlay_.grid.size(), static_cast<std::size_t>(m.cardHeadRows + m.cardRows + 1 + m.cardColumns + 1));
    ASSERT_EQ(overlay_.corners.size(), 4u);
    for (const Point16 corner : overlay_.corners) {
        EXPECT_GT(corner.x, 0);
        EXPECT_LT(corner.x, image_.Width());
    }
}

// Which of red, amber and green dominates on the ring drawn around a cell.
QColor RingColour(const QImage& image, const SheetOverlay& overlay, Point16 centre) {
    const QPoint onRing(centre.x + static_cast<int>(std::lround(overlay.cellWidth * 0.4)), centre.y);
    return image.pixelColor(onRing);
}

TEST_P(SheetOverlayTest, TheDrawingShowsWrongInRedDoubtfulInAmberAndRightInGreen) {
    const QImage marked = AnnotatedSheet(image_, overlay_);
    EXPECT_EQ(marked.size(), QSize(image_.Width(), image_.Height()));
    const auto near = [](const QColor& seen, CellTone tone) {
        const QColor want = ToneColour(tone);
        return std::abs(seen.red() - want.red()) < 60 && std::abs(seen.green() - want.green()) < 60 &&
               std::abs(seen.blue() - want.blue()) < 60;
    };
    const OverlayCell& right = overlay_.questions[0].options[0];
    const OverlayCell& wrong = overlay_.questions[1].options[1];
    const OverlayCell& doubtful = overlay_.questions[7].options[2];  // several on a one-letter key
    EXPECT_TRUE(near(RingColour(marked, overlay_, right.centre), T::kFilled));
    EXPECT_TRUE(near(RingColour(marked, overlay_, wrong.centre), T::kWrong));
    EXPECT_TRUE(near(RingColour(marked, overlay_, doubtful.centre), T::kDoubtful));
}

INSTANTIATE_TEST_SUITE_P(UprightAndUpsideDown, SheetOverlayTest, ::testing::Values(0, 180),
                         [](const auto& info) { return info.param == 0 ? "Upright" : "UpsideDown"; });

// A sheet turned beyond the frame method's reach is read by the rescue: its rings sit on the
// bubbles the pupil filled and its grid runs from corner to corner of the frame found.
TEST(SheetOverlay, ARescuedSheetIsDrawnWhereTheRescueMeasured) {
    SheetSpec design = test::ShippedSheetSpec(kTemplate);
    const std::vector<std::string> answers = {"A", "B", "C", "D", "AB", "", "CD", "B"};
    std::string error;
    ASSERT_TRUE(test::MarkSheet(design, answers, kNumber, error)) << error;
    const Raster image = ToRaster(test::DamagedSheet(design, {.rotate = 15}));
    Recogniser recogniser;
    const SheetOverlay overlay = ReadOverlay({design.model, {"A", "A", "A", "A", "A", "A", "A", "A"}, true}, recogniser, image);
    ASSERT_TRUE(overlay.recognised);
    ASSERT_TRUE(recogniser.Rescued()) << "the method reads this sheet now: turn it further";

    ASSERT_EQ(overlay.questions.size(), answers.size());
    for (std::size_t q = 0; q < answers.size(); ++q) {
        EXPECT_EQ(overlay.questions[q].answer, answers[q]) << "question " << q + 1;
        for (std::size_t j = 0; j < overlay.questions[q].options.size(); ++j) {
            const Point16 at = overlay.questions[q].options[j].centre;
            const bool inked = GreyOf(image.ColourAt(at.x, at.y)) < 128;
            EXPECT_EQ(inked, answers[q].find(static_cast<char>('A' + j)) != std::string::npos)
                << "question " << q + 1 << " option " << j << " ring at " << at.x << "," << at.y;
        }
    }
    const TemplateModel& m = design.model;
    ASSERT_EQ(overlay.grid.size(), static_cast<std::size_t>(m.cardHeadRows + m.cardRows + 1 + m.cardColumns + 1));
    // The outermost grid lines end near the frame's corners, whichever way the sheet lies.
    const auto nearest = [&overlay](Point16 p) {
        double best = 1e9;
        for (const Point16 c : overlay.corners) best = std::min(best, std::hypot(p.x - c.x, p.y - c.y));
        return best;
    };
    // The head rows lie beyond the frame; the grid's first row starts at its edge.
    const std::size_t firstRow = static_cast<std::size_t>(m.cardHeadRows), lastRow = firstRow + static_cast<std::size_t>(m.cardRows);
    for (const std::size_t line : {firstRow, lastRow}) {
        EXPECT_LT(nearest(overlay.grid[line].from), 2 * overlay.cellWidth) << "line " << line;
        EXPECT_LT(nearest(overlay.grid[line].to), 2 * overlay.cellWidth) << "line " << line;
    }
}

TEST(SheetOverlay, AnUnreadableSheetShowsNothingButItsCaption) {
    test::EnsureGuiApplication();
    Recogniser recogniser;
    const Raster blank(400, 300);
    TemplateModel model;
    EXPECT_FALSE(recogniser.RecogniseSheet(blank, model));
    SheetOverlay overlay = BuildSheetOverlay(recogniser, model, {"A"});
    EXPECT_FALSE(overlay.recognised);
    EXPECT_TRUE(overlay.questions.empty() && overlay.grid.empty() && overlay.corners.empty());
    overlay.caption = {"blank.jpg"};
    const QImage marked = AnnotatedSheet(blank, overlay);
    EXPECT_EQ(marked.size(), QSize(400, 300));
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) inked += marked.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 0) << "the caption is drawn";
}

}  // namespace
}  // namespace veltora
