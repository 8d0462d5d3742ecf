// veltora-mark as a user runs it, on a small class of sheets drawn by veltora-sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "cli/tool_run.h"
#include "recognition/image_file.h"
#include "reports/ooxml_reader.h"
#include "reports/workbook_writer.h"
#include "reports/word_report.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

using test::RunTool;
using test::ToolRun;

// Splits text at each occurrence of end. A trailing separator adds no empty last line and empty
// text gives none, but an empty line between two separators is kept, so "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find(end, at);
        lines.push_back(text.substr(at, next - at));
        at = next == std::string::npos ? text.size() : next + end.size();
    }
    return lines;
}

// The fields of one CSV record (quoted fields with doubled quotes inside).
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one empty field, so an empty line yields one empty field and every unquoted
    // comma adds another. Inside quotes, a comma is kept and a doubled quote becomes one quote, so
    // four quote characters in a row read as one quote.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
        else if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

constexpr const char* kPaper = "YingYu_DanYuan3.CHO";  // 60 questions on XuanZe60_KaoHao8
constexpr const char* kRoster = "GaoYi3Ban.txt";
// Sizes of that template, used to count separators and cells in the outputs.
constexpr int kQuestions = 60;
constexpr int kDigits = 8;

// Four readable sheets lying every way round and one truncated file, drawn once.
class VeltoraMark : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the temporary home and its sheets folder outlive every
    // test and no test may change the five files in it. Sheet i carries examinee 2025030i, seed i
    // and a turn of 0, 90, 180 or 270 degrees, all with the same five answers at 100 dpi.
    static void SetUpTestSuite() {
        home_ = std::make_unique<test::TempHome>();
        const fs::path folder = Sheets();
        fs::create_directories(folder);
        const char* turns[] = {"0", "90", "180", "270"};
        for (int i = 0; i < 4; ++i) {
            const ToolRun run = RunTool("veltora-sheet", *home_,
                                        {"--template", "XuanZe60_KaoHao8", "--dpi", "100", "--answers", "A,B,,CD,D",
                                         "--examinee", "2025030" + std::to_string(i + 1), "--turn", turns[i],
                                         "--noise", "3", "--seed", std::to_string(i + 1), "--out",
                                         (folder / ("sheet" + std::to_string(i + 1) + ".jpg")).string()});
            ASSERT_EQ(run.status, 0) << run.errors;
        }
        // The first 2000 bytes of sheet1.jpg: a JPEG cut short that cannot be decoded.
        test::WriteBytes(folder / "torn.jpg", test::ReadBytes(folder / "sheet1.jpg").substr(0, 2000));
    }
    // Dropping the home removes everything the suite wrote.
    static void TearDownTestSuite() { home_.reset(); }
    static fs::path Sheets() { return *home_ / "sheets"; }
    static const test::TempHome& Home() { return *home_; }

    static std::unique_ptr<test::TempHome> home_;
};

// The static member needs this definition outside the class.
std::unique_ptr<test::TempHome> VeltoraMark::home_;

// Marks the same sheets with one and with two jobs. Standard output, the CSV and the dump must
// match byte for byte, so parallel decoding must not change the order or content of results.
TEST_F(VeltoraMark, TwoDecodeJobsGiveExactlyTheResultsOfOne) {
    std::vector<std::string> outputs, tables, dumps;
    for (const char* jobs : {"1", "2"}) {
        const fs::path csv = Home() / (std::string("jobs") + jobs + ".csv");
        const fs::path dump = Home() / (std::string("jobs") + jobs + ".json");
        const ToolRun run = RunTool("veltora-mark", Home(), {"--paper", kPaper, "--roster", kRoster, "--jobs", jobs,
                                                             "--csv", csv.string(), "--dump", dump.string(),
                                                             Sheets().string()});
        ASSERT_EQ(run.status, 0) << run.errors;
        outputs.push_back(run.output);
        tables.push_back(test::ReadBytes(csv));
        dumps.push_back(test::ReadBytes(dump));
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
    // All five files of the sheets folder are marked, and only torn.jpg fails.
    EXPECT_NE(outputs[0].find("5 marked, 4 recognised, 1 not recognised"), std::string::npos) << outputs[0];
}

TEST_F(VeltoraMark, CsvHasOneQuotedRowPerSheetInMarkingOrder) {
    const fs::path csv = Home() / "sheets.csv";
    ASSERT_EQ(RunTool("veltora-mark", Home(), {"--paper", kPaper, "--csv", csv.string(), Sheets().string()}).status, 0);
    // The CSV ends lines with CRLF; Lines drops the empty piece after the last one, leaving the
    // header and five rows.
    const std::vector<std::string> lines = Lines(test::ReadBytes(csv), "\r\n");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "image,status,examinee,score,answers,reason");
    // Rows 1 to 4 are the drawn sheets in file-name order, and torn.jpg comes last.
    for (int i = 1; i <= 4; ++i) {
        const std::vector<std::string> fields = CsvFields(lines[static_cast<std::size_t>(i)]);
        ASSERT_EQ(fields.size(), 6u) << lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(fields[5], "") << "a recognised sheet without a roster needs no look";
        EXPECT_EQ(fs::path(fields[0]).filename(), "sheet" + std::to_string(i) + ".jpg");
        EXPECT_EQ(fields[2], "2025030" + std::to_string(i));
        // The score starts with a blank, and the raw line must show it inside quotes so a reader
        // keeps the blank.
        EXPECT_EQ(fields[3].substr(0, 1), " ");
        EXPECT_NE(lines[static_cast<std::size_t>(i)].find(",\"" + fields[3] + "\","), std::string::npos)
            << "the score keeps its leading blank inside quotes";
        // Answers are joined with '|', so 60 answers need 59 separators, and the first five are
        // those given to veltora-sheet.
        EXPECT_EQ(std::count(fields[4].begin(), fields[4].end(), '|'), kQuestions - 1);
        EXPECT_EQ(fields[4].substr(0, 9), "A|B||CD|D");
    }
    const std::vector<std::string> torn = CsvFields(lines[5]);
    EXPECT_EQ(fs::path(torn[0]).filename(), "torn.jpg");
    EXPECT_EQ(torn[2] + torn[3] + torn[4], "") << "an unread sheet has no number, score or answers";
    // An unread sheet's reason starts with "cannot decode: ".
    EXPECT_EQ(torn[5].substr(0, 15), "cannot decode: ") << torn[5];
}

// Names without their endings, a new report folder, and at the end the sheets to look at,
// each with its reason, which also reaches the terminal while marking.
TEST_F(VeltoraMark, ListsTheSheetsThatNeedALookWithTheirReasons) {
    // A roster of three examinees, 20250301 to 20250303, so sheet4's number is not on it.
    test::WriteBytes(Home() / "MingCe" / "Three.txt", "\"20250301\",\"A\",\"\",\"\"\r\n\"20250302\",\"B\",\"\",\"\"\r\n"
                                                     "\"20250303\",\"C\",\"\",\"\"\r\n");
    const fs::path reports = Home() / "new" / "reports";
    // Paper and roster are named without endings, and the report folder does not exist yet. Only
    // table 4 is asked for, and its file is named after the paper.
    const ToolRun run = RunTool("veltora-mark", Home(), {"--paper", "YingYu_DanYuan3", "--roster", "Three", "--docx",
                                                         reports.string() + ":4", Sheets().string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(reports / "YingYu_DanYuan3_4.docx"));
    // The decode error reaches standard error while marking, not only in the final list.
    const std::string torn = (Sheets() / "torn.jpg").string() + ": cannot decode: ";
    EXPECT_NE(run.errors.find(torn), std::string::npos) << run.errors;
    const std::size_t list = run.output.find("Sheets that need a look:\n");
    ASSERT_NE(list, std::string::npos) << run.output;
    const std::vector<std::string> lines = Lines(run.output.substr(list));
    // The list heading plus two entries: sheet4 with its roster reason, then torn.jpg.
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[1], "  " + (Sheets() / "sheet4.jpg").string() + ": examinee number 20250304 is not on the roster");
    EXPECT_EQ(lines[2].substr(0, torn.size() + 2), "  " + torn);
}

TEST_F(VeltoraMark, RefusesAPaperWithMoreQuestionsThanItsTemplate) {
    // Long.CHO states one question more than the template's 60. Huge.CHO is made from Long.CHO's
    // text and states far more than the cap of 500. The length 12 is that of each replaced text.
    std::string paper = test::ReadBytes(Home() / "ShiJuan" / kPaper);
    paper.replace(paper.find("TestTotal=60"), 12, "TestTotal=61");
    test::WriteBytes(Home() / "ShiJuan" / "Long.CHO", paper);
    paper.replace(paper.find("TestTotal=61"), 12, "TestTotal=99999");
    test::WriteBytes(Home() / "ShiJuan" / "Huge.CHO", paper);
    const struct {
        const char* paper;
        const char* refusal;
    } cases[] = {{"Long.CHO", "the test paper has 61 questions, but its answer-sheet template lays out only 60"},
                 {"Huge", "the test paper states 99999 questions; a paper holds at most 500"}};
    // Both papers are refused with status 1; Huge is named without its ending.
    for (const auto& [name, refusal] : cases) {
        const ToolRun run = RunTool("veltora-mark", Home(), {"--paper", name, Sheets().string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(refusal), std::string::npos) << run.errors;
    }
}

TEST_F(VeltoraMark, DumpHasOneObjectPerSheetWithTheRecognitionValues) {
    const fs::path dump = Home() / "dump.json";
    ASSERT_EQ(RunTool("veltora-mark", Home(), {"--paper", kPaper, "--dump", dump.string(), Sheets().string()}).status, 0);
    // One JSON object per line, one line per sheet in marking order.
    const std::vector<std::string> lines = Lines(test::ReadBytes(dump));
    ASSERT_EQ(lines.size(), 5u);
    const char* keys[] = {"image", "ok", "rescued", "orientation", "sample_step", "edge_strength", "brightest_grey",
                          "darkest_grey", "corners", "grid_mean", "grid_max", "grid_min", "darkness",
                          "examinee", "answers", "score", "margins"};
    // Orientation the dump must report for sheets 1 to 4, drawn with turns of 0, 90, 180 and 270.
    const int orientations[] = {3, 2, 4, 1};
    for (int i = 0; i < 4; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        std::size_t at = 0;
        // Each search starts where the previous key was found, so the keys must appear in this
        // order.
        for (const char* key : keys) {
            at = line.find("\"" + std::string(key) + "\":", at);
            ASSERT_NE(at, std::string::npos) << key << " in " << line.substr(0, 200);
        }
        EXPECT_NE(line.find("\"ok\":true"), std::string::npos);
        EXPECT_NE(line.find("\"rescued\":false"), std::string::npos);
        EXPECT_NE(line.find("\"orientation\":" + std::to_string(orientations[i])), std::string::npos);
        EXPECT_NE(line.find("\"corners\":{\"tl\":["), std::string::npos);
        EXPECT_NE(line.find("\"examinee\":\"2025030" + std::to_string(i + 1) + "\""), std::string::npos);
        EXPECT_NE(line.find("\"answers\":[\"A\",\"B\",\"\",\"CD\",\"D\","), std::string::npos);
        // Every question's reference cell and options, every digit's ten cells.
        const std::size_t darkness = line.find("\"darkness\":[");
        // Counts every '[' from the darkness key up to the first "]]". One bracket opens the list
        // itself and each other opens one cell: 60 questions of five cells and 8 digits of ten,
        // 380 in all.
        const std::string cells = line.substr(darkness, line.find("]]", darkness) - darkness);
        std::size_t count = 0;
        for (std::size_t c = cells.find('['); c != std::string::npos; c = cells.find('[', c + 1)) ++count;
        EXPECT_EQ(count - 1, static_cast<std::size_t>(kQuestions * 5 + kDigits * 10));
        // One margin per question and per digit, clean marks far from their thresholds.
        const std::size_t margins = line.find("\"margins\":{\"questions\":[");
        ASSERT_NE(margins, std::string::npos);
        const std::string values = line.substr(margins);
        // Counts every comma from the margins key to the end of the line. That gives 59 between 60
        // question margins, one between the question and digit parts, and 7 between 8 digit
        // margins, 67 in all. So nothing containing a comma may follow the margins.
        EXPECT_EQ(std::count(values.begin(), values.end(), ','), kQuestions - 1 + 1 + kDigits - 1) << values;
        // No text "0.0" may occur, so no margin is printed as 0.0 followed by more digits.
        EXPECT_EQ(values.find("0.0"), std::string::npos) << values;
    }
    // The torn file still gets a line, with nulls and an empty score in place of values, plus an
    // error key.
    const std::string& torn = lines[4];
    EXPECT_NE(torn.find("\"ok\":false"), std::string::npos);
    EXPECT_NE(torn.find("\"corners\":null"), std::string::npos);
    EXPECT_NE(torn.find("\"score\":\"\""), std::string::npos);
    EXPECT_NE(torn.find("\"margins\":null"), std::string::npos);
    EXPECT_NE(torn.find("\"error\":"), std::string::npos);
}

// A sheet photographed at a steep slant: the frame method cannot read it, the rescue
// reading can, and --no-rescue leaves it unread.
TEST_F(VeltoraMark, TheRescueReadsASteeplySlantedSheetUnlessSwitchedOff) {
    // Drawn at the default dpi, turned 15 degrees and keystoned by 0.7, then marked twice into the
    // same dump file, which each run overwrites.
    const fs::path folder = Home() / "slanted";
    fs::create_directories(folder);
    const ToolRun drawn = RunTool("veltora-sheet", Home(),
                                  {"--template", "XuanZe60_KaoHao8", "--answers", "A,B,,CD,D", "--examinee", "20250309",
                                   "--rotate", "15", "--keystone", "0.7", "--out", (folder / "slanted.jpg").string()});
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    struct Mode {
        std::vector<std::string> extra;
        const char* rescued;
        const char* summary;
    };
    // With the rescue on, the rescue reading decodes the sheet and its answers come out right.
    // With --no-rescue the sheet stays unread, yet the run still exits with 0.
    const Mode modes[] = {
        {{}, "\"ok\":true,\"rescued\":true", "Rescue reading: tried on 1 sheet(s), read 1"},
        {{"--no-rescue"}, "\"ok\":false,\"rescued\":false", "1 not recognised"},
    };
    for (const Mode& mode : modes) {
        const fs::path dump = Home() / "slanted.json";
        std::vector<std::string> arguments{"--paper", kPaper, "--dump", dump.string()};
        arguments.insert(arguments.end(), mode.extra.begin(), mode.extra.end());
        arguments.push_back(folder.string());
        const ToolRun run = RunTool("veltora-mark", Home(), arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_NE(run.output.find(mode.summary), std::string::npos) << run.output;
        const std::string line = test::ReadBytes(dump);
        EXPECT_NE(line.find(mode.rescued), std::string::npos) << line.substr(0, 200);
        if (mode.extra.empty()) {
            EXPECT_NE(line.find("\"answers\":[\"A\",\"B\",\"\",\"CD\",\"D\","), std::string::npos);
        }
    }
}

TEST_F(VeltoraMark, SavesTheScoreSetWhenAsked) {
    // Only sheet2.jpg is marked; the saved set must still produce all five files in ChengJi under
    // its name.
    ASSERT_EQ(RunTool("veltora-mark", Home(), {"--paper", kPaper, "--roster", kRoster, "--save", "Class3",
                                               (Sheets() / "sheet2.jpg").string()})
                  .status,
              0);
    for (const char* extension : {".txt", ".CHO", ".DAN", ".FEN", ".JAN"})
        EXPECT_TRUE(fs::exists(Home() / "ChengJi" / (std::string("Class3") + extension))) << extension;
}

// The report files of one run, in a folder of their own.
struct ReportRun {
    // Holds the tool run and the folder its reports went into; the workbook is always class.xlsx
    // in that folder.
    ToolRun run;
    fs::path folder;
    fs::path Workbook() const { return folder / "class.xlsx"; }
    // Documents present, by table number.
    std::vector<int> Documents(const std::string& paperName) const {
        // Tries each table number from 1 to kWordTables through WordReportFile's naming, and keeps
        // those whose file exists.
        std::vector<int> tables;
        for (int n = 1; n <= kWordTables; ++n)
            if (fs::exists(WordReportFile(folder, paperName, n))) tables.push_back(n);
        return tables;
    }
};

ReportRun RunWithReports(const test::TempHome& home, const std::string& folderName, std::vector<std::string> arguments,
                         const std::string& docxTables) {
    // The folder is created before the run, since an --xlsx path in a missing folder is refused.
    // docxTables is a ":" table list, or empty to take the default.
    ReportRun report{{}, home / folderName};
    fs::create_directories(report.folder);
    arguments.insert(arguments.end(), {"--xlsx", report.Workbook().string(), "--docx",
                                       report.folder.string() + docxTables});
    report.run = RunTool("veltora-mark", home, arguments);
    return report;
}

TEST_F(VeltoraMark, WritesTheWorkbookAndTheChosenDocumentsNamedAfterThePaper) {
    const ReportRun report =
        RunWithReports(Home(), "reports", {"--paper", kPaper, "--roster", kRoster, Sheets().string()}, ":1,3");
    ASSERT_EQ(report.run.status, 0) << report.run.errors;

    // The workbook is a ZIP whose parts must include the content types, the workbook and a tenth
    // worksheet.
    const std::vector<std::string> parts = test::ZipPartNames(report.Workbook());
    for (const std::string part : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet10.xml"})
        EXPECT_NE(std::find(parts.begin(), parts.end(), part), parts.end()) << part;
    const std::vector<test::XlsxSheet> sheets = test::ReadWorkbook(report.Workbook());
    ASSERT_EQ(sheets.size(), 10u);
    // B2 of the first worksheet names the paper.
    EXPECT_EQ(sheets[0].Text("B2"), "YingYu_DanYuan3");

    EXPECT_EQ(report.Documents("YingYu_DanYuan3"), (std::vector<int>{1, 3}));
    const test::DocxContent results = test::ReadDocx(WordReportFile(report.folder, "YingYu_DanYuan3", 1));
    EXPECT_EQ(results.mainContentType, "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    ASSERT_FALSE(results.paragraphs.empty());
    EXPECT_EQ(results.paragraphs.front(), "YingYu_DanYuan3");
    for (int i = 1; i <= 4; ++i) {
        const std::string number = "2025030" + std::to_string(i);
        // Finds each examinee's row by its first cell; the fifth cell must hold the sheet score.
        const auto row = std::find_if(results.table.begin(), results.table.end(),
                                      [&](const auto& cells) { return !cells.empty() && cells[0] == number; });
        ASSERT_NE(row, results.table.end()) << number;
        EXPECT_NE((*row)[4], "") << number << " has its sheet score";
    }
    const test::DocxContent analysis = test::ReadDocx(WordReportFile(report.folder, "YingYu_DanYuan3", 3));
    // Row 1, column 2 of the analysis table holds the first score band text, leading blank
    // included.
    ASSERT_GE(analysis.table.size(), 22u);
    EXPECT_EQ(analysis.table[1][2], " 0 <= AND < 10");
}

TEST_F(VeltoraMark, NamesTheReportsAfterTheSavedScoreSetAndWritesAllFourByDefault) {
    const ReportRun report = RunWithReports(
        Home(), "saved", {"--paper", kPaper, "--roster", kRoster, "--save", "Class4", Sheets().string()}, "");
    ASSERT_EQ(report.run.status, 0) << report.run.errors;
    // With --save, the set name replaces the paper name in B2 and in the document names, and an
    // empty table list writes tables 1 to 4.
    EXPECT_EQ(test::ReadWorkbook(report.Workbook()).at(0).Text("B2"), "Class4");
    EXPECT_EQ(report.Documents("Class4"), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(VeltoraMark, AReportThatCannotBeMadeLeavesNoFileAndPrintsTheLanguageText) {
    // One unreadable sheet and no roster: no result rows, so neither the workbook nor the
    // results document can be made, and the paper analysis is held back with them.
    const ReportRun report =
        RunWithReports(Home(), "empty", {"--paper", kPaper, (Sheets() / "torn.jpg").string()}, ":1,4");
    // Status 1, with one message per failed report: the workbook path followed by the language
    // text under main and kWorkbookFailureKey, and then the Word failure text.
    EXPECT_EQ(report.run.status, 1);
    const AppContext ctx(Home().Path());
    EXPECT_NE(report.run.errors.find(report.Workbook().string() + ": " + ctx.LangText("main", kWorkbookFailureKey)),
              std::string::npos)
        << report.run.errors;
    EXPECT_NE(report.run.errors.find(ctx.LangText("main", kWordFailureKey)), std::string::npos) << report.run.errors;
    // RunWithReports made the folder empty, and it must stay empty.
    EXPECT_TRUE(fs::is_empty(report.folder)) << "no report and no temporary file is left";
}

// One refusal case: its test name, the arguments, the exit status and a text that standard error
// must contain.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* message;
};

// Derives from VeltoraMark to use the sheets drawn once for the suite.
class VeltoraMarkRefuses : public VeltoraMark, public ::testing::WithParamInterface<Refusal> {};

TEST_P(VeltoraMarkRefuses, WithAClearMessage) {
    const Refusal& refusal = GetParam();
    std::vector<std::string> arguments = refusal.arguments;
    // The words SHEETS and EMPTY in a case are replaced by the drawn sheets folder and the ChengJi
    // folder, whose paths exist only at run time.
    for (std::string& argument : arguments) {
        if (argument == "SHEETS") argument = Sheets().string();
        if (argument == "EMPTY") argument = (Home() / "ChengJi").string();  // holds no image
    }
    const ToolRun run = RunTool("veltora-mark", Home(), arguments);
    EXPECT_EQ(run.status, refusal.status) << run.errors;
    EXPECT_NE(run.errors.find(refusal.message), std::string::npos) << run.errors;
    // A refused run prints nothing on standard output.
    EXPECT_EQ(run.output, "");
}

// Most argument errors expect status 2, including an image path that does not exist. A folder
// without images, and a paper or roster that cannot be found, expect 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeltoraMarkRefuses,
    ::testing::Values(
        Refusal{"NoPaper", {"SHEETS"}, 2, "--paper is required"},
        Refusal{"NoImages", {"--paper", kPaper}, 2, "no image folder or file"},
        Refusal{"UnknownOption", {"--paper", kPaper, "--fast", "1", "SHEETS"}, 2, "unknown option \"--fast\""},
        Refusal{"JobsOutOfRange", {"--paper", kPaper, "--jobs", "0", "SHEETS"}, 2, "--jobs needs a whole number"},
        Refusal{"SaveNameWithExtension", {"--paper", kPaper, "--save", "a.b", "SHEETS"}, 2, "--save needs a plain name"},
        Refusal{"CsvInMissingFolder", {"--paper", kPaper, "--csv", "/nonexistent/x.csv", "SHEETS"}, 2, "does not exist"},
        Refusal{"XlsxInMissingFolder", {"--paper", kPaper, "--xlsx", "/nonexistent/x.xlsx", "SHEETS"}, 2,
                "does not exist"},
        Refusal{"DocxFolderCannotBeMade", {"--paper", kPaper, "--docx", "/dev/null/reports:1", "SHEETS"}, 2,
                "the folder \"/dev/null/reports\" cannot be made"},
        Refusal{"CsvCannotBeWritten", {"--paper", kPaper, "--csv", "/proc/sheets.csv", "SHEETS"}, 2,
                "--csv: cannot write \"/proc/sheets.csv\""},
        Refusal{"CsvIsAFolder", {"--paper", kPaper, "--csv", "/tmp", "SHEETS"}, 2, "--csv: \"/tmp\" is a folder"},
        Refusal{"FolderWithoutImages", {"--paper", kPaper, "EMPTY"}, 1, "no JPG, BMP or PNG image and no PDF or TIFF document in"},
        Refusal{"DocxTableFive", {"--paper", kPaper, "--docx", ".:5", "SHEETS"}, 2, "--docx needs the tables"},
        Refusal{"DocxTableLetter", {"--paper", kPaper, "--docx", ".:x", "SHEETS"}, 2, "--docx needs the tables"},
        Refusal{"DocxEmptyTableList", {"--paper", kPaper, "--docx", ".:1,", "SHEETS"}, 2, "--docx needs the tables"},
        Refusal{"MissingImages", {"--paper", kPaper, "/nonexistent/sheets"}, 2, "no such image file or folder"},
        Refusal{"MissingPaper", {"--paper", "Nothing.CHO", "SHEETS"}, 1, "test paper \"Nothing.CHO\" not found"},
        Refusal{"MissingRoster", {"--paper", kPaper, "--roster", "Nobody.TXT", "SHEETS"}, 1,
                "roster \"Nobody.TXT\" not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeltoraMark, RefusesAPaperWhoseTemplateIsMissing) {
    // A paper naming answer-sheet type 9, whose template cannot be found, so marking stops with
    // status 1.
    test::WriteBytes(Home() / "ShiJuan" / "Stray.CHO", "[MAIN]\r\nAnswerSheetType=9\r\nTestTotal=1\r\n");
    const ToolRun run = RunTool("veltora-mark", Home(), {"--paper", "Stray.CHO", Sheets().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("names answer-sheet type 9"), std::string::npos) << run.errors;
}

TEST_F(VeltoraMark, AnnotateWritesOneReadableJpegPerSheetSizedLikeItAndChangesNoResult) {
    const fs::path plainDump = Home() / "plain.json", annotatedDump = Home() / "annotated.json";
    const fs::path folder = Home() / "marked-up" / "class";  // made by the tool
    // sheet1.jpg twice: its second marked-up copy gets a name of its own.
    const ToolRun plain = RunTool("veltora-mark", Home(), {"--paper", kPaper, "--dump", plainDump.string(),
                                                           Sheets().string(), (Sheets() / "sheet1.jpg").string()});
    // The same inputs with --annotate must give the same standard output and dump as the plain
    // run, so marking up changes no result.
    const ToolRun annotated = RunTool("veltora-mark", Home(),
                                      {"--paper", kPaper, "--dump", annotatedDump.string(), "--annotate",
                                       folder.string(), Sheets().string(), (Sheets() / "sheet1.jpg").string()});
    ASSERT_EQ(annotated.status, 0) << annotated.errors;
    EXPECT_EQ(annotated.output, plain.output);
    EXPECT_EQ(test::ReadBytes(annotatedDump), test::ReadBytes(plainDump));

    std::vector<std::string> names;
    // The new folder holds one file per decoded image, and the repeat of sheet1.jpg gets a -2
    // suffix.
    for (const auto& file : fs::directory_iterator(folder)) names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"sheet1-2.jpg", "sheet1.jpg", "sheet2.jpg", "sheet3.jpg", "sheet4.jpg"}))
        << "the torn file has no image to mark up";
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "sheet" + std::to_string(i) + ".jpg";
        std::string error;
        // Each marked-up copy must decode and keep the width and height of its sheet.
        const std::optional<Raster> copy = LoadImageFile(folder / name, &error);
        const std::optional<Raster> sheet = LoadImageFile(Sheets() / name);
        ASSERT_TRUE(copy && sheet) << name << ": " << error;
        EXPECT_EQ(copy->Width(), sheet->Width()) << name;
        EXPECT_EQ(copy->Height(), sheet->Height()) << name;
    }
}

TEST_F(VeltoraMark, RefusesAnAnnotateFolderThatCannotBeMade) {
    // A plain file sits where a parent folder would be, so the subfolder cannot be created and the
    // option is refused with status 2.
    const fs::path blocker = Home() / "not-a-folder";
    test::WriteBytes(blocker, "x");
    const ToolRun run = RunTool("veltora-mark", Home(), {"--paper", kPaper, "--annotate", (blocker / "sub").string(),
                                                         Sheets().string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("--annotate: the folder"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace veltora
