// Measures how well a question's margin tells the readings that differ from what the pupil
// meant from the right ones, on rendered sheets where a fifth of the questions carry a
// partial fill, a light mark, an erasure or a stray stroke. Prints the table for several
// limits and holds the chosen limit to its promise: nearly every wrong reading flagged,
// few right ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "cli/damaged_sheet.h"
#include "cli/gui_application.h"
#include "recognition/recogniser.h"
#include "reports/qt/qimage_raster.h"
#include "scoring/mark_decision.h"
#include "scoring/sheet_doubt.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

constexpr int kSheets = 32;
constexpr double kScribbledShare = 0.2;

struct Reading {
    bool wrong = false;  // the method's answer differs from the one the pupil meant
    float margin = 0;
    ScribbleKind kind = ScribbleKind::kPartial;
    bool scribbled = false;
};

GridCell OptionCell(const ItemLayout& item, int option) {
    return item.orientation == 1 ? GridCell{item.x, item.y + option} : GridCell{item.x + option, item.y};
}

// Draws what one pupil does to one question into `design`; returns the answer meant.
std::string Answer(SheetSpec& design, const ItemLayout& item, std::mt19937& random, Reading& reading) {
    const auto& texts = design.model.returnTable[static_cast<std::size_t>(item.returnSet)];
    const auto uniform = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto pick = [&random, &item]() { return static_cast<int>(random() % static_cast<unsigned>(item.fills)); };
    const int chosen = pick();
    int other = pick();
    if (other == chosen) other = (chosen + 1) % item.fills;
    const std::string meant = texts[static_cast<std::size_t>(chosen + 1)];

    if (uniform(0, 1) >= kScribbledShare) {  // a clean answer: mostly one option, some blanks and doubles
        const double kind = uniform(0, 1);
        if (kind < 0.15) return "";
        design.marks.push_back(OptionCell(item, chosen));
        if (kind < 0.25) {
            design.marks.push_back(OptionCell(item, other));
            return chosen < other ? meant + texts[static_cast<std::size_t>(other + 1)]
                                  : texts[static_cast<std::size_t>(other + 1)] + meant;
        }
        return meant;
    }
    reading.scribbled = true;
    reading.kind = static_cast<ScribbleKind>(random() % 4);
    const bool leftBlank = uniform(0, 1) < 0.3;
    switch (reading.kind) {
        case ScribbleKind::kPartial:  // a hurried mark, meant as the answer
            design.scribbles.push_back({OptionCell(item, chosen), ScribbleKind::kPartial, uniform(0.25, 0.6)});
            return meant;
        case ScribbleKind::kLight:
            design.scribbles.push_back({OptionCell(item, chosen), ScribbleKind::kLight});
            return meant;
        case ScribbleKind::kErased:  // a change of mind: one option rubbed out, another (or none) marked
        case ScribbleKind::kStray:   // a slip of the pencil over an option not chosen
            design.scribbles.push_back({OptionCell(item, other), reading.kind});
            if (leftBlank) return "";
            design.marks.push_back(OptionCell(item, chosen));
            return meant;
    }
    return meant;
}

std::vector<Reading> ReadRenderedClass(const AppContext& context) {
    std::vector<Reading> readings;
    std::mt19937 random(20260);
    for (int sheet = 1; sheet <= kSheets; ++sheet) {
        std::string error;
        std::optional<SheetSpec> design = MakeSheetSpec(context, "XuanZe60_KaoHao8", error);
        EXPECT_TRUE(design) << error;
        if (!design) return readings;
        design->seed = static_cast<std::uint32_t>(sheet);
        const TemplateModel& model = design->model;
        std::vector<Reading> sheetReadings(static_cast<std::size_t>(model.questionsTotal));
        std::vector<std::string> meant;
        for (int q = 1; q <= model.questionsTotal; ++q)
            meant.push_back(Answer(*design, model.questions[static_cast<std::size_t>(q)], random, sheetReadings[static_cast<std::size_t>(q - 1)]));
        EXPECT_TRUE(MarkExamineeNumber(*design, "20260101", error)) << error;

        Recogniser recogniser;
        const test::SheetDamage scan{.noise = 3, .noiseSeed = static_cast<std::uint32_t>(sheet)};
        EXPECT_TRUE(recogniser.RecogniseSheet(ToRaster(test::DamagedSheet(*design, scan)), model)) << "sheet " << sheet;
        for (int q = 1; q <= model.questionsTotal; ++q) {
            Reading& reading = sheetReadings[static_cast<std::size_t>(q - 1)];
            reading.wrong = DecideAnswer(model, q, recogniser.Darkness(), recogniser.Levels()) != meant[static_cast<std::size_t>(q - 1)];
            reading.margin = QuestionMargin(model, q, recogniser.Darkness(), recogniser.Levels());
        }
        readings.insert(readings.end(), sheetReadings.begin(), sheetReadings.end());
    }
    return readings;
}

struct Tally {
    int wrong = 0, caught = 0, right = 0, flagged = 0;
    double CaughtShare() const { return wrong > 0 ? static_cast<double>(caught) / wrong : 1; }
    double FlaggedShare() const { return right > 0 ? static_cast<double>(flagged) / right : 0; }
};

Tally Count(const std::vector<Reading>& readings, float limit) {
    Tally t;
    for (const Reading& r : readings) {
        const bool doubtful = r.margin < limit;
        if (r.wrong) {
            ++t.wrong;
            t.caught += doubtful ? 1 : 0;
        } else {
            ++t.right;
            t.flagged += doubtful ? 1 : 0;
        }
    }
    return t;
}

TEST(DoubtMeasure, TheChosenMarginFlagsNearlyEveryWrongReadingAndFewRightOnes) {
    test::EnsureGuiApplication();
    const AppContext context(test::AssembledHome());
    const std::vector<Reading> readings = ReadRenderedClass(context);
    ASSERT_FALSE(readings.empty());

    std::printf("limit   wrong caught   right flagged\n");
    for (const float limit : {0.05f, kDoubtMargin, 0.10f}) {
        const Tally t = Count(readings, limit);
        std::printf("%.2f   %4d  %5.1f %%   %4d  %5.1f %%\n", static_cast<double>(limit), t.wrong, 100 * t.CaughtShare(),
                    t.right, 100 * t.FlaggedShare());
    }
    static const char* const kKinds[] = {"partial", "light", "erased", "stray"};
    for (int kind = 0; kind < 4; ++kind) {
        int count = 0, wrong = 0, missed = 0, flagged = 0;
        for (const Reading& r : readings) {
            if (!r.scribbled || static_cast<int>(r.kind) != kind) continue;
            ++count;
            wrong += r.wrong ? 1 : 0;
            missed += r.wrong && r.margin >= kDoubtMargin ? 1 : 0;
            flagged += !r.wrong && r.margin < kDoubtMargin ? 1 : 0;
        }
        std::printf("%-8s %4d questions, %3d read wrong (%d not flagged), %3d read right but flagged\n", kKinds[kind],
                    count, wrong, missed, flagged);
    }

    int cleanFlagged = 0;
    for (const Reading& r : readings) cleanFlagged += !r.scribbled && r.margin < kDoubtMargin ? 1 : 0;
    std::printf("clean answers flagged: %d\n", cleanFlagged);

    const Tally chosen = Count(readings, kDoubtMargin);
    // Enough wrong readings for the shares to mean something.
    ASSERT_GE(chosen.wrong, 20);
    EXPECT_GE(chosen.CaughtShare(), 0.95);
    EXPECT_LE(chosen.FlaggedShare(), 0.05);
}

}  // namespace
}  // namespace veltora
