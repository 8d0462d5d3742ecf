// Blank answer sheets printed to PDF read back as sheets of their template: every page,
// turned into an image as a scanner would, is recognised with no answer marked and with
// the examinee number the roster filled in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "cli/gui_application.h"
#include "cli/tool_run.h"
#include "reports/print_plan.h"
#include "reports/qt/print_pages.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The unquoted fields of a CSV record whose fields hold no commas or quotes.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',') fields.emplace_back();
        else if (c != '"') fields.back() += c;
    }
    return fields;
}

Workspace RosterOf(const std::vector<std::pair<std::string, std::string>>& pupils) {
    Workspace ws;
    for (const auto& [number, name] : pupils) {
        ++ws.rosterCount;
        ws.roster.SetCell(ws.rosterCount, kRosterNo, number);
        ws.roster.SetCell(ws.rosterCount, kRosterName, name);
    }
    return ws;
}

struct PrintedTemplate {
    const char* templateName;
    const char* paper;  // a shipped paper on that template
    int questions;
    const char* fittingNumber;  // "" when the sheet has no examinee number
};

class PrintedSheets : public ::testing::TestWithParam<PrintedTemplate> {};

TEST_P(PrintedSheets, EveryPageReadsBackBlankWithItsPupilsNumber) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    test::EnsureGuiApplication();
    const PrintedTemplate& printed = GetParam();
    const test::TempHome home;
    const AppContext context(home.Path());
    std::string error;
    const auto blank = MakeSheetSpec(context, printed.templateName, error);
    ASSERT_TRUE(blank) << error;

    // A pupil whose number fits the sheet, and one whose number is too short to fill in.
    const std::string fitting = printed.fittingNumber;
    const Workspace ws = RosterOf({{fitting.empty() ? "20250301" : fitting, "王浩然"}, {"12", "Li Siyu"}});
    const auto plan = PlanPrintedSheets(ws, blank->model.idDigitNumber, true, 1);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->sheets.size(), 2u);

    const fs::path pdf = home / "sheets.pdf";
    int reported = 0;
    ASSERT_TRUE(WritePrintedSheetsPdf(*blank, plan->sheets, pdf, [&](int done) {
        reported = done;
        return true;
    }));
    EXPECT_EQ(reported, 2);
    const fs::path scans = home / "scans";
    fs::create_directories(scans);
    const std::string render = "pdftoppm -r 200 -jpeg '" + pdf.string() + "' '" + (scans / "page").string() + "'";
    ASSERT_EQ(std::system(render.c_str()), 0) << render;

    const fs::path csv = home / "read.csv";
    const test::ToolRun run =
        test::RunTool("veltora-mark", home, {"--paper", printed.paper, "--csv", csv.string(), scans.string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = Lines(test::ReadBytes(csv));
    ASSERT_EQ(lines.size(), 3u) << run.output << run.errors;
    const std::string noAnswers(static_cast<std::size_t>(printed.questions - 1), '|');
    // A number block left blank reads as 0, which marking flags as not valid; a sheet
    // without a block has no number to flag.
    struct ReadBack {
        std::string number;
        const char* status;
    };
    const ReadBack expected[] = {{fitting, "ZHENGCHANG"},
                                 fitting.empty() ? ReadBack{"", "ZHENGCHANG"} : ReadBack{"0", "KAOHAOBUHEFA"}};
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::vector<std::string> fields = Fields(lines[static_cast<std::size_t>(page + 1)]);
        ASSERT_EQ(fields.size(), 6u);
        EXPECT_EQ(fs::path(fields[0]).filename(), "page-" + std::to_string(page + 1) + ".jpg");
        EXPECT_EQ(fields[1], context.LangText("main", expected[page].status));
        EXPECT_EQ(fields[2], expected[page].number);
        EXPECT_EQ(fields[4], noAnswers);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTemplates, PrintedSheets,
    ::testing::Values(PrintedTemplate{"XuanZe60_KaoHao8", "YingYu_DanYuan3.CHO", 60, "20250301"},
                      PrintedTemplate{"XuanZe100_KaoHao10", "WuLi_QiMo.CHO", 100, "2025030199"},
                      PrintedTemplate{"ShuPai20", "ShuXue_XiaoCe.CHO", 20, ""}),
    [](const auto& info) { return std::string(info.param.templateName); });

// A stopped run leaves the file it would have replaced as it was, and no other file.
TEST(PrintedSheetsPdf, StoppingLeavesTheOldFile) {
    test::EnsureGuiApplication();
    const test::TempHome home;
    const AppContext context(home.Path());
    std::string error;
    const auto blank = MakeSheetSpec(context, "XuanZe60_KaoHao8", error);
    ASSERT_TRUE(blank) << error;
    const fs::path folder = home / "out";
    const fs::path pdf = folder / "sheets.pdf";
    test::WriteBytes(pdf, "earlier");
    const std::vector<PrintedSheet> sheets(5);
    int drawn = 0;
    EXPECT_FALSE(WritePrintedSheetsPdf(*blank, sheets, pdf, [&](int done) {
        drawn = done;
        return done < 2;
    }));
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(test::ReadBytes(pdf), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace veltora
