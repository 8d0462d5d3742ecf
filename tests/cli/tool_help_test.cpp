// --help and -h print the tool's usage on standard output and succeed without doing any
// work, also after other options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/tool_run.h"

namespace veltora {
namespace {

TEST(CommandLineTools, HelpPrintsTheUsageAndSucceeds) {
    // Each tool gets ordinary options ahead of the flag, so help must still win after them; both
    // spellings are tried for each tool.
    const struct {
        const char* tool;
        std::vector<std::string> before;  // options given ahead of the help flag
    } tools[] = {
        {"veltora-sheet", {"--template", "ShuPai20"}},
        {"veltora-mark", {"--paper", "Unit1.CHO"}},
    };
    for (const auto& t : tools) {
        for (const char* flag : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(t.tool) + " " + flag);
            // A fresh home for every run keeps one run from seeing another's files.
            test::TempHome home(false);
            std::vector<std::string> arguments = t.before;
            arguments.push_back(flag);
            const test::ToolRun run = test::RunTool(t.tool, home, arguments);
            EXPECT_EQ(run.status, 0) << run.errors;
            // rfind with position 0 can only match at the start, so the output must begin with
            // "usage: " and the tool name.
            EXPECT_EQ(run.output.rfind(std::string("usage: ") + t.tool, 0), 0u) << run.output;
        }
    }
}

TEST(CommandLineTools, SheetHelpDescribesEveryOptionAndListsTheTemplates) {
    const test::TempHome home;
    const test::ToolRun run = test::RunTool("veltora-sheet", home, {"--help"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Each option must open its own line, indented two spaces and followed by a space.
    for (const char* option : {"--home", "--template", "--out", "--dpi", "--answers", "--examinee", "--fill", "--seed",
                               "--turn", "--rotate", "--keystone", "--light", "--blur", "--noise", "--jpeg-quality",
                               "--jpeg-writer"})
        EXPECT_NE(run.output.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    // The shipped templates follow a colon, one per indented line, in this order.
    EXPECT_NE(run.output.find(":\n  ShuPai20\n  XuanZe100_KaoHao10\n  XuanZe60_KaoHao8\n"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace veltora
