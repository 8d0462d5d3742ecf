// The veltora-sheet tool as a user runs it: exit status, message and the file it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/tool_run.h"

namespace veltora {
namespace {

using test::ToolRun;

// Each test passes its own TempHome, so files written by one test are not seen by another.
ToolRun RunSheetTool(const test::TempHome& home, const std::vector<std::string>& arguments) {
    return test::RunTool("veltora-sheet", home, arguments);
}

TEST(VeltoraSheet, WritesAFilledDegradedSheet) {
    test::TempHome home;
    // Every degrading option is given at once, together with answers (one of them empty), an
    // examinee number and a seed; the run must still exit 0.
    const ToolRun run = RunSheetTool(home, {"--template", "xuanze60_kaohao8", "--answers", "A,BC,,D", "--examinee",
                                           "20250307", "--dpi", "100", "--turn", "90", "--rotate", "2",
                                           "--keystone", "0.9", "--light", "0.3", "--blur", "1", "--noise", "3",
                                           "--jpeg-quality", "40", "--seed", "5", "--out", (home / "sheet.png").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    // A PNG begins with one signature byte followed by the letters "PNG", so bytes 1 to 3 are
    // compared.
    EXPECT_EQ(test::ReadBytes(home / "sheet.png").substr(1, 3), "PNG");
}

TEST(VeltoraSheet, WritesJpegWithEitherWriterAndPdf) {
    test::TempHome home;
    // Both writers write the same file, so the status check is what shows that a pass actually
    // wrote it.
    for (const char* writer : {"own", "system"}) {
        const ToolRun run = RunSheetTool(home, {"--template", "ShuPai20", "--dpi", "60", "--jpeg-writer", writer,
                                               "--out", (home / "sheet.jpg").string()});
        ASSERT_EQ(run.status, 0) << run.errors;
        // Every JPEG file begins with the start-of-image marker bytes FF D8.
        EXPECT_EQ(test::ReadBytes(home / "sheet.jpg").substr(0, 2), "\xFF\xD8");
    }
    // The template name may carry its ending, as the file list shows it.
    const ToolRun pdf = RunSheetTool(home, {"--template", "ShuPai20.dtk", "--out", (home / "sheet.pdf").string()});
    ASSERT_EQ(pdf.status, 0) << pdf.errors;
    // Every PDF file begins with "%PDF-".
    EXPECT_EQ(test::ReadBytes(home / "sheet.pdf").substr(0, 5), "%PDF-");
}

// One refused command line: name becomes the test's suffix, status is the expected exit code, and
// message is text that must appear in the error output.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    // In the cases below, 1 goes with a template or input the template rejects, and 2 with a
    // malformed or out-of-range command line.
    int status;
    const char* message;
};

class VeltoraSheetRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(VeltoraSheetRefuses, WithAClearMessageAndNoFile) {
    test::TempHome home;
    std::vector<std::string> arguments = GetParam().arguments;
    // The appended "--out" follows the case's own arguments, so in MissingValue it comes straight
    // after "--template" and must not be taken as its value.
    arguments.insert(arguments.end(), {"--out", (home / "sheet.png").string()});
    const ToolRun run = RunSheetTool(home, arguments);
    EXPECT_EQ(run.status, GetParam().status);
    // The message is matched as a substring, so a case may give just the start of it, as
    // UnknownWriter does.
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    // A refused run must not leave even a partial output file behind.
    EXPECT_FALSE(std::filesystem::exists(home / "sheet.png"));
}

// The name lambda gives each case a readable suffix, e.g. ".../DpiOutOfRange".
INSTANTIATE_TEST_SUITE_P(
    BadInput, VeltoraSheetRefuses,
    ::testing::Values(
        Refusal{"UnknownTemplate", {"--template", "NoSuchSheet"}, 1, "no template named \"NoSuchSheet\""},
        Refusal{"UnknownOption", {"--template", "ShuPai20", "--colour", "red"}, 2, "unknown option \"--colour\""},
        Refusal{"MissingTemplate", {"--dpi", "100"}, 2, "--template is required"},
        Refusal{"MissingValue", {"--template"}, 2, "--template needs a value"},
        Refusal{"DpiOutOfRange", {"--template", "ShuPai20", "--dpi", "5000"}, 2, "--dpi needs a number from 50 to 600"},
        Refusal{"NotANumber", {"--template", "ShuPai20", "--blur", "soft"}, 2, "--blur needs a number"},
        Refusal{"OddTurn", {"--template", "ShuPai20", "--turn", "45"}, 2, "--turn needs 0, 90, 180 or 270"},
        Refusal{"UnknownLetter", {"--template", "ShuPai20", "--answers", "A,Q"}, 1, "question 2 has no option \"Q\""},
        Refusal{"NoNumberBlock", {"--template", "ShuPai20", "--examinee", "12"}, 1, "more digits than the template's 0"},
        Refusal{"UnknownWriter", {"--template", "ShuPai20", "--jpeg-writer", "gimp"}, 2, "--jpeg-writer needs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VeltoraSheet, RefusesImageEffectsForPdfAndUnknownFileTypes) {
    test::TempHome home;
    // The effect options change raster images only, so asking for blur with PDF output is a usage
    // error (exit 2).
    const ToolRun pdf = RunSheetTool(home, {"--template", "ShuPai20", "--blur", "2", "--out", (home / "s.pdf").string()});
    EXPECT_EQ(pdf.status, 2);
    EXPECT_NE(pdf.errors.find("--blur applies to image output"), std::string::npos) << pdf.errors;
    // The output type is chosen by the file ending, and any ending other than .png, .jpg or .pdf
    // is refused.
    const ToolRun gif = RunSheetTool(home, {"--template", "ShuPai20", "--out", (home / "s.gif").string()});
    EXPECT_EQ(gif.status, 2);
    EXPECT_NE(gif.errors.find("--out must end in .png, .jpg or .pdf"), std::string::npos) << gif.errors;
}

}  // namespace
}  // namespace veltora
