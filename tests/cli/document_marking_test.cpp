// A class of thirty rendered sheets as JPEG files, as one PDF document and as one TIFF
// document: the documents' pages mark to exactly the answers, examinee numbers and scores
// of the JPEG files, through veltora-mark and through the marking workflow.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "cli/damaged_sheet.h"
#include "cli/gui_application.h"
#include "cli/tool_run.h"
#include "files/file_lists.h"
#include "recognition/image_file.h"
#include "reports/qt/qimage_raster.h"
#include "sources/document_fixtures.h"
#include "sources/jpeg_save.h"
#include "support/temp_home.h"
#include "workflow/marking_commands.h"
#include "workflow/paper_commands.h"
#include "workflow/scripted_host.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPaper = "YingYu_DanYuan3.CHO";  // 60 questions on XuanZe60_KaoHao8
// Each test expects one row for each of these sheets, from every input.
constexpr int kSheets = 30;

// What marking found on one sheet: status, examinee number, score and answers.
using SheetReading = std::vector<std::string>;

class DocumentMarking : public ::testing::Test {
protected:
    // The class is built once for the whole suite, and both tests share it through the static
    // home_.
    static void SetUpTestSuite() {
        test::EnsureGuiApplication();
        home_ = std::make_unique<test::TempHome>();
        const AppContext context(home_->Path());
        std::string error;
        const std::optional<SheetSpec> blank = MakeSheetSpec(context, "XuanZe60_KaoHao8", error);
        ASSERT_TRUE(blank) << error;
        fs::create_directories(Jpegs());
        // A fixed seed makes the answers the same on every run.
        std::mt19937 random(2026);
        std::vector<Raster> pages;
        for (int s = 1; s <= kSheets; ++s) {
            SheetSpec design = *blank;
            design.dpi = 200;
            std::vector<std::string> answers;
            for (int q = 1; q <= design.model.questionsTotal; ++q) {
                // Values 0 to 3 mark one letter from 'A', and 4 or 5 leave the question blank, so
                // about a third of the questions are blank.
                const int option = static_cast<int>(random() % 6);  // 4, 5: blank
                answers.push_back(option < 4 ? std::string(1, static_cast<char>('A' + option)) : "");
            }
            // Sheet s gets the number 20260100+s, so sheet 1 reads 20260101, which the first test
            // checks.
            ASSERT_TRUE(test::MarkSheet(design, answers, std::to_string(20260100 + s), error)) << error;
            // The turn cycles through 90, 180, 270 and 0 degrees with s%4, and the tilt through 0,
            // +1 and -1 degrees with s%3; for example, sheet 2 is turned 180 degrees and tilted
            // +1.
            const Raster sheet = ToRaster(test::DamagedSheet(design, {.turnClockwise = 90 * (s % 4), .rotate = (s % 3) - 1.0}));
            // Zero padding makes sheet01 to sheet30 sort in the same order as the document pages.
            const fs::path jpeg = Jpegs() / ("sheet" + std::string(s < 10 ? "0" : "") + std::to_string(s) + ".jpg");
            SaveJpegSystem(sheet, jpeg, 90);
            // The documents hold the very pixels the JPEG files decode to.
            std::optional<Raster> decoded = LoadImageFile(jpeg, &error);
            ASSERT_TRUE(decoded) << error;
            pages.push_back(std::move(*decoded));
        }
        // Both documents take the pages in sheet order, which matches the file order of the JPEG
        // folder.
        test::WriteBytes(Pdf(), test::PdfOfImages(pages));
        ASSERT_TRUE(test::WriteTiff(Tiff(), pages));
    }
    // Removes the shared temporary folder after the last test.
    static void TearDownTestSuite() { home_.reset(); }

    static const test::TempHome& Home() { return *home_; }
    static fs::path Jpegs() { return *home_ / "jpegs"; }
    static fs::path Pdf() { return *home_ / "class.pdf"; }
    static fs::path Tiff() { return *home_ / "class.tif"; }

    // veltora-mark's CSV rows for `input`, without the image column.
    static std::vector<SheetReading> MarkedByTool(const fs::path& input) {
        // The CSV file is named after the input, so the three runs do not overwrite each other.
        const fs::path csv = Home() / (input.filename().string() + ".csv");
        const test::ToolRun run = RunTool("veltora-mark", Home(), {"--paper", kPaper, "--csv", csv.string(), input.string()});
        EXPECT_EQ(run.status, 0) << run.errors;
        std::vector<SheetReading> rows;
        const std::string text = test::ReadBytes(csv);
        // Reading starts after the first CRLF, which skips the header row.
        for (std::size_t at = text.find("\r\n") + 2; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            at = end + 2;
            // image,status,examinee,score,answers,reason; a quoted field may hold a comma.
            SheetReading fields(1);
            bool quoted = false;
            for (const char c : line) {
                if (c == '"') quoted = !quoted;
                else if (c == ',' && !quoted) fields.emplace_back();
                else fields.back() += c;
            }
            // The image column is dropped because file names differ between inputs; resize(4) also
            // cuts off the reason column.
            fields.erase(fields.begin());
            fields.resize(4);
            rows.push_back(fields);
        }
        return rows;
    }

    // The same through the workflow's batch command, in this process.
    static std::vector<SheetReading> MarkedByWorkflow(const std::vector<fs::path>& images) {
        const AppContext ctx(Home().Path());
        Workspace ws;
        // A fixed seed keeps any random ordering the same between runs.
        ws.sortRandom = MakeUnitRandom(1);
        FileLists lists = FillFileLists(ctx);
        const auto paper = std::find(lists.papers.entries.begin(), lists.papers.entries.end(), kPaper);
        // The paper is chosen by its index in the paper list; the answer sheet type is counted
        // from 1, hence the -1.
        EXPECT_TRUE(ChoosePaper(ws, ctx, lists.papers, static_cast<int>(paper - lists.papers.entries.begin())));
        EXPECT_TRUE(ChooseAnswerSheetType(ws, ctx, lists.templates, ws.paper.answerSheetType - 1));
        MarkingState state;
        test::ScriptedHost host;
        // Every sheet must be recognised without the host being shown any message.
        const BatchOutcome outcome = MarkImages(ws, state, ctx, host, images);
        EXPECT_EQ(outcome.recognised, kSheets);
        EXPECT_TRUE(host.messages.empty());
        std::vector<SheetReading> rows;
        for (int entry = 1; entry <= ws.MarkCount(); ++entry) {
            std::string answers;
            // Entries and questions are counted from 1, and the answers are joined with '|' to
            // match the tool's answers field.
            for (int q = 1; q <= ws.templ.questionsTotal; ++q) answers += (q > 1 ? "|" : "") + ws.Answer(q, entry);
            rows.push_back({ws.Rec(entry, kRecStatus), ws.Rec(entry, kRecExamineeNo), ws.Rec(entry, kRecScore), answers});
        }
        return rows;
    }

    static std::unique_ptr<test::TempHome> home_;
};

std::unique_ptr<test::TempHome> DocumentMarking::home_;

TEST_F(DocumentMarking, PdfAndTiffPagesMarkAsTheirJpegFilesThroughVeltoraMark) {
    // The folder is given as a single input, so its files are marked in listing order.
    const std::vector<SheetReading> jpegs = MarkedByTool(Jpegs());
    ASSERT_EQ(jpegs.size(), static_cast<std::size_t>(kSheets));
    for (int s = 0; s < kSheets; ++s)
        EXPECT_EQ(jpegs[static_cast<std::size_t>(s)][1], std::to_string(20260101 + s)) << "sheet " << s + 1;
    EXPECT_EQ(MarkedByTool(Pdf()), jpegs);
    EXPECT_EQ(MarkedByTool(Tiff()), jpegs);
}

TEST_F(DocumentMarking, PdfAndTiffPagesMarkAsTheirJpegFilesThroughTheWorkflow) {
    // The folder's images are listed for the workflow, while each document is passed as one path
    // that yields all of its pages.
    std::vector<fs::path> jpegs = ListBatchImages(Jpegs());
    const std::vector<SheetReading> fromJpegs = MarkedByWorkflow(jpegs);
    EXPECT_EQ(MarkedByWorkflow({Pdf()}), fromJpegs);
    EXPECT_EQ(MarkedByWorkflow({Tiff()}), fromJpegs);
}

}  // namespace
}  // namespace veltora
