// The marked-up sheet of a rendered sheet with known answers against a key: which cells are
// drawn filled, wrong, as the missed key, or doubtful; where the recogniser measured them;
// and that the drawing puts those colours on the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/damaged_sheet.h"
#include "cli/gui_application.h"
#include "recognition/recognition_diagnostics.h"
#include "reports/qt/overlay_painter.h"
#include "reports/qt/qimage_raster.h"
#include "scoring/overlay_model.h"

namespace veltora {
namespace {

constexpr const char* kTemplate = "XuanZe60_KaoHao8";
constexpr const char* kNumber = "31415926";

using T = CellTone;
const T E = T::kEmpty, F = T::kFilled, W = T::kWrong, K = T::kKey, D = T::kDoubtful;

struct QuestionCase {
    const char* marked;
    const char* key;
    bool doubtful;
    bool wrong;
    std::vector<CellTone> tones;  // options A..D
};

const QuestionCase kCases[] = {
    {"A", "A", false, false, {F, E, E, E}},   // right
    {"B", "A", false, true, {K, W, E, E}},    // wrong: the key's bubble shown where it was
    {"", "C", false, true, {E, E, K, E}},     // left blank
    {"AB", "A", false, true, {F, W, E, E}},   // one bubble too many
    {"A", "AB", false, true, {F, K, E, E}},   // one bubble too few
    {"D", "", false, false, {E, E, E, F}},    // no key: nothing is wrong
    {"B", "a", false, true, {K, W, E, E}},    // the key's letter case does not matter for the bubbles
    {"C", "A", true, true, {D, D, D, D}},     // doubtful outranks everything
};

class SheetOverlayTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        design_ = test::ShippedSheetSpec(kTemplate);
        std::vector<std::string> answers;
        for (const QuestionCase& c : kCases) {
            answers.push_back(c.marked);
            keys_.push_back(c.key);
            doubtful_.push_back(c.doubtful);
        }
        std::string error;
        ASSERT_TRUE(test::MarkSheet(design_, answers, kNumber, error)) << error;
        image_ = ToRaster(test::DamagedSheet(design_, {.turnClockwise = GetParam()}));
        ASSERT_TRUE(recogniser_.RecogniseSheet(image_, design_.model))
            << FormatDiagnostics(Diagnose(recogniser_, design_.model));
        overlay_ = BuildSheetOverlay(recogniser_, design_.model, keys_, doubtful_);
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
    std::vector<bool> doubtful_;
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
        EXPECT_EQ(shown.answer, c.marked);
        EXPECT_EQ(shown.wrong, c.wrong);
        EXPECT_EQ(shown.doubtful, c.doubtful);
        ASSERT_GE(shown.options.size(), c.tones.size());
        for (std::size_t j = 0; j < shown.options.size(); ++j) {
            const CellTone expected = j < c.tones.size() ? c.tones[j] : c.doubtful ? D : E;
            EXPECT_EQ(shown.options[j].tone, expected) << "option " << j;
            EXPECT_EQ(shown.options[j].filled, std::string(c.marked).find(static_cast<char>('A' + j)) != std::string::npos)
                << "option " << j;
        }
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
    const OverlayCell& doubtful = overlay_.questions[7].options[2];
    EXPECT_TRUE(near(RingColour(marked, overlay_, right.centre), T::kFilled));
    EXPECT_TRUE(near(RingColour(marked, overlay_, wrong.centre), T::kWrong));
    EXPECT_TRUE(near(RingColour(marked, overlay_, doubtful.centre), T::kDoubtful));
}

INSTANTIATE_TEST_SUITE_P(UprightAndUpsideDown, SheetOverlayTest, ::testing::Values(0, 180),
                         [](const auto& info) { return info.param == 0 ? "Upright" : "UpsideDown"; });

TEST(SheetOverlay, AnUnreadableSheetShowsNothingButItsCaption) {
    test::EnsureGuiApplication();
    Recogniser recogniser;
    const Raster blank(400, 300);
    TemplateModel model;
    EXPECT_FALSE(recogniser.RecogniseSheet(blank, model));
    SheetOverlay overlay = BuildSheetOverlay(recogniser, model, {"A"}, {});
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
