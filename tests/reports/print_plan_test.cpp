/*
 * Checks how a print plan is built from a workspace: how many blank sheets a copy count gives,
 * which roster numbers are written onto sheets, and which template name an answer-sheet type picks
 * from a file list. Each case calls PlanPrintedSheets or PaperTemplateName on its own fresh or
 * filled Workspace, so no state passes between cases.
 */
#include "reports/print_plan.h"

#include <gtest/gtest.h>

namespace veltora {
namespace {

TEST(PrintPlan, CopiesAreBlankSheetsWithinTheLimit) {
    const Workspace ws;
    const struct {
        int copies;
        std::optional<std::size_t> sheets;  // nothing: refused
    } cases[] = {{1, 1}, {3, 3}, {kMaxPrintCopies, kMaxPrintCopies}, {0, std::nullopt},
                 {-2, std::nullopt}, {kMaxPrintCopies + 1, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        // With false as the third argument the plan holds one blank sheet per copy; a copy count
        // of 0, a negative one or one above kMaxPrintCopies gives no plan at all.
        const auto plan = PlanPrintedSheets(ws, 8, false, c.copies);
        ASSERT_EQ(plan.has_value(), c.sheets.has_value());
        if (!plan) continue;
        // Blank sheets equal default-constructed PrintedSheet values, so only the sheet count can
        // differ.
        EXPECT_EQ(plan->sheets, std::vector<PrintedSheet>(*c.sheets));
        EXPECT_EQ(plan->numbersLeftBlank, 0);
    }
}

// One sheet per pupil in roster order, whatever the copies say; only a number of exactly
// the sheet's digits is filled in, so that it reads back as the roster holds it.
TEST(PrintPlan, RosterNumbersAreFilledInOnlyWhenTheyFitTheSheet) {
    Workspace ws;
    const std::pair<const char*, const char*> pupils[] = {
        {"20250301", "Wang"}, {" 20250302 ", " Li "}, {"123", "Short"},      {"202503011", "Long"},
        {"2025A301", "Letter"}, {"", "NoNumber"},     {"20250307", ""},
    };
    for (const auto& [number, name] : pupils) {
        // rosterCount is raised before the cells are set, so the first pupil lands in roster row
        // 1.
        ++ws.rosterCount;
        ws.roster.SetCell(ws.rosterCount, kRosterNo, number);
        ws.roster.SetCell(ws.rosterCount, kRosterName, name);
    }
    // Copies is 5, but the seven roster rows decide the sheet count.
    const auto plan = PlanPrintedSheets(ws, 8, true, 5);
    ASSERT_TRUE(plan);
    const std::vector<PrintedSheet> expected = {
        {"20250301", "Wang"}, {"20250302", "Li"}, {"", "Short"}, {"", "Long"},
        {"", "Letter"},       {"", "NoNumber"},   {"20250307", ""},
    };
    EXPECT_EQ(plan->sheets, expected);
    // Four numbers are left off: "123" is too short, "202503011" too long, "2025A301" holds a
    // letter and the empty one has nothing to fill; " 20250302 " fits once trimmed.
    EXPECT_EQ(plan->numbersLeftBlank, 4);

    // A sheet without a number block takes no number at all.
    const auto noDigits = PlanPrintedSheets(ws, 0, true, 1);
    ASSERT_TRUE(noDigits);
    // With zero digits all seven numbers, the empty one included, count as left blank.
    EXPECT_EQ(noDigits->numbersLeftBlank, 7);
    EXPECT_FALSE(PlanPrintedSheets(Workspace(), 8, true, 1)) << "an empty roster prints nothing";
}

TEST(PrintPlan, PaperTemplateIsTheListEntryItNames) {
    FileList templates;
    templates.entries = {"ShuPai20", "XuanZe100_KaoHao10", "XuanZe60_KaoHao8"};
    const struct {
        int type;
        std::optional<std::string> name;
    } cases[] = {{0, std::nullopt}, {1, "ShuPai20"}, {3, "XuanZe60_KaoHao8"}, {4, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        Workspace ws;
        ws.paper.answerSheetType = static_cast<std::int16_t>(c.type);
        EXPECT_EQ(PaperTemplateName(ws, templates), c.name) << c.type;
    }
}

}  // namespace
}  // namespace veltora
