/*
 * Checks the Word reports written from a marked class: up to four tables, each saved as its own
 * document named from the paper title and the table number, filled from a template and read back
 * through the OOXML reader. The fixture gives every test a temporary home, an AppContext rooted
 * there and an empty reports folder. Write passes a title with surrounding spaces, which comes out
 * trimmed in both file names and heading. The score-analysis tests also show that writing recounts
 * the workspace's score bands and stores the band width on the paper, so Write changes the
 * Workspace it gets.
 */
#include "reports/word_report.h"

#include <gtest/gtest.h>

#include "app/number_text.h"
#include "reports/marked_class.h"
#include "reports/ooxml_reader.h"
#include "reports/word_package.h"
#include "support/temp_home.h"

namespace veltora::test {
namespace {

// The content type a docx package's main document part must carry, compared with what each report
// declares.
constexpr std::string_view kDocumentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

using Row = std::vector<std::string>;

class WordReportTest : public ::testing::Test {
protected:
    // The four WordTables flags choose tables 1 to 4 in order; the band width defaults to 10.
    WordReportResult Write(Workspace& ws, WordTables tables, std::int16_t bandWidth = 10) {
        return WriteWordReports(ctx_, ws, " Midterm ", folder_, tables, bandWidth);
    }
    // The file name must match what WordReportFile builds from the trimmed title and table number
    // n.
    DocxContent Report(int n) const { return ReadDocx(folder_ / ("Midterm_" + std::to_string(n) + ".docx")); }

    TempHome home_;
    // Declared after home_, so the home exists before the context and the folder path are built
    // from it.
    AppContext ctx_{home_.Path()};
    std::filesystem::path folder_ = home_ / "reports";
    // Reports are written only into an existing folder; a missing one fails the call.
    void SetUp() override { std::filesystem::create_directories(folder_); }
};

TEST_F(WordReportTest, ResultsAndWrongAnswerTablesHoldEveryRow) {
    Workspace ws = MarkedClass();
    const WordReportResult result = Write(ws, {true, true, false, false});
    ASSERT_EQ(result.errorKey, std::nullopt);
    // Two tables chosen give two files, in table order.
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files[0], folder_ / "Midterm_1.docx");

    const DocxContent results = Report(1);
    EXPECT_EQ(results.mainContentType, kDocumentType);
    EXPECT_EQ(results.paragraphs.front(), "Midterm");
    ASSERT_EQ(results.table.size(), 4u);
    // Row 0 is the template's header row; each later row holds one result, and a score that is
    // missing stays an empty cell.
    EXPECT_EQ(results.table[1], (Row{"101", "Alice", "85.5", "1", "80.5", "5"}));
    EXPECT_EQ(results.table[2], (Row{"102", "Bob", "", "3", "", ""}));
    EXPECT_EQ(results.table[3], (Row{"105", "", "70", "2", "70", ""}));

    const DocxContent wrong = Report(2);
    ASSERT_EQ(wrong.table.size(), 4u);
    // Each wrong question is written as a space, its number, the answer given and a full stop, so
    // an unanswered question shows no letters.
    EXPECT_EQ(wrong.table[1], (Row{"101", "Alice", "85.5", " 3B. 7. 201AB."}));
    EXPECT_EQ(wrong.table[3], (Row{"105", "", "70", " 12."}));
    // The content-types part comes first in the zip.
    EXPECT_EQ(ZipPartNames(folder_ / "Midterm_2.docx").front(), "[Content_Types].xml");
}

TEST_F(WordReportTest, PaperAnalysisHasOneRowPerQuestion) {
    Workspace ws = MarkedClass();
    ASSERT_EQ(Write(ws, {false, false, false, true}).errorKey, std::nullopt);
    const DocxContent doc = Report(4);
    // One header row plus one row per question of the marked class.
    ASSERT_EQ(doc.table.size(), static_cast<std::size_t>(kClassQuestions) + 1);
    EXPECT_EQ(doc.table[1], (Row{"1", "B", "1", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(doc.table[2][2], "0.5");
    EXPECT_EQ(doc.table[5][1], "");
    EXPECT_EQ(doc.table[201][0], "201");
}

TEST_F(WordReportTest, ScoreAnalysisWithParticipants) {
    Workspace ws = MarkedClass();
    ASSERT_EQ(Write(ws, {false, false, true, false}).errorKey, std::nullopt);
    const DocxContent doc = Report(3);
    // The score-analysis template keeps its 22 rows whether or not the bands fill them.
    ASSERT_EQ(doc.table.size(), 22u);
    const char* column2[] = {" 77.75", " 85.5", " 70", " 2", " 155.5", " 0", " 1", " 1", " 0",
                             " 0",     " 2",    " 0",  " 50", " 50", " 0",     " 0", " 100"};
    // Template row n is table index n-1; column 2 of rows 2 to 18 holds the statistics in template
    // order, each with a leading space.
    for (int row = 2; row <= 18; ++row) EXPECT_EQ(doc.table[static_cast<std::size_t>(row - 1)][1], column2[row - 2]) << row;
    // Column 3 names each band by its bounds and column 4 gives its count, with band 0 in row 2.
    EXPECT_EQ(doc.table[1][2], " 0 <= AND < 10");
    EXPECT_EQ(doc.table[1][3], "0");
    EXPECT_EQ(doc.table[8][2], " 70 <= AND < 80");
    EXPECT_EQ(doc.table[8][3], "1");
    EXPECT_EQ(doc.table[9][2], " 80 <= AND < 90");
    // Rows past the highest band in use (85.5 is band 8, row 10) stay empty.
    EXPECT_EQ(doc.table[10][2], "");
    EXPECT_FALSE(doc.table[1][0].empty());  // the template's captions stay
}

TEST_F(WordReportTest, ScoreAnalysisWithoutParticipantsWritesOnlyTheStatistics) {
    Workspace ws = MarkedClass();
    // Totals that are only spaces count as no score, so nobody takes part.
    for (int r = 1; r <= 3; ++r) ws.results.SetCell(r, kResTotal, "  ");
    ws.statistics = ScoreStatistics{};
    ws.statistics.bands[3] = 9;  // stale: the recount clears it
    ASSERT_EQ(Write(ws, {false, false, true, false}).errorKey, std::nullopt);
    EXPECT_EQ(ws.statistics.bands[3], 0);
    const DocxContent doc = Report(3);
    ASSERT_EQ(doc.table.size(), 22u);
    // Rows 2 to 12 still get their statistics, all zero, while rows 13 to 22 and both band columns
    // stay empty.
    for (int row = 2; row <= 12; ++row) EXPECT_EQ(doc.table[static_cast<std::size_t>(row - 1)][1], " 0");
    for (int row = 13; row <= 22; ++row) EXPECT_EQ(doc.table[static_cast<std::size_t>(row - 1)][1], "");
    for (int row = 2; row <= 22; ++row) {
        EXPECT_EQ(doc.table[static_cast<std::size_t>(row - 1)][2], "");
        EXPECT_EQ(doc.table[static_cast<std::size_t>(row - 1)][3], "");
    }
}

TEST_F(WordReportTest, ManyBandsAppendRows) {
    Workspace ws = MarkedClass();
    // 251 is band 25, past the template's last band row (band 20), so five rows are appended to
    // reach index 26.
    ws.results.SetCell(1, kResTotal, "251");  // band 25 with a width of 10
    ASSERT_EQ(Write(ws, {false, false, true, false}).errorKey, std::nullopt);
    EXPECT_EQ(ws.statistics.maxBand, 25);
    const DocxContent doc = Report(3);
    ASSERT_EQ(doc.table.size(), 27u);
    EXPECT_EQ(doc.table[26][2], " 250 <= AND < 260");
    EXPECT_EQ(doc.table[26][3], "1");
    EXPECT_EQ(doc.table[26][0], "");  // appended rows start empty
}

TEST_F(WordReportTest, BandWidthBecomesThePapers) {
    Workspace ws = MarkedClass();
    ASSERT_EQ(Write(ws, {false, false, true, false}, 0).errorKey, std::nullopt);
    // With a width of 0 the paper's spacing comes out as 10; a width of 50 is stored on the paper
    // and used for banding.
    EXPECT_EQ(ws.paper.scoreParagraphSpacing, 10);
    ASSERT_EQ(Write(ws, {false, false, true, false}, 50).errorKey, std::nullopt);
    EXPECT_EQ(ws.paper.scoreParagraphSpacing, 50);
    // With width 50, both 70 and 85.5 fall in band 1, the second band row.
    EXPECT_EQ(Report(3).table[2][2], " 50 <= AND < 100");
    EXPECT_EQ(Report(3).table[2][3], "2");
}

struct RecountCase {
    std::vector<std::string> totals;
    int maxBand;
    std::vector<std::pair<int, int>> bands;  // band, count
};

class RecountTest : public ::testing::TestWithParam<RecountCase> {};

TEST_P(RecountTest, CountsBandsWithTheWordReportsRule) {
    Workspace ws;
    ws.paper.scoreParagraphSpacing = 10;
    ws.resultCount = static_cast<std::int16_t>(GetParam().totals.size());
    for (int r = 1; r <= ws.resultCount; ++r) ws.results.SetCell(r, kResTotal, GetParam().totals[static_cast<std::size_t>(r - 1)]);
    // Starting maxBand at 77 shows that RecountBands replaces it rather than keeping a higher
    // stale value.
    ws.statistics.maxBand = 77;
    RecountBands(ws);
    EXPECT_EQ(ws.statistics.maxBand, GetParam().maxBand);
    int counted = 0;
    for (const auto& [band, count] : GetParam().bands) {
        EXPECT_EQ(ws.statistics.bands[static_cast<std::size_t>(band)], count) << band;
        counted += count;
    }
    // Summing every band catches counts landing in bands the case does not list.
    int total = 0;
    for (const std::int16_t count : ws.statistics.bands) total += count;
    EXPECT_EQ(total, counted);
}

// In the first case 0 and 9.5 share band 0, 10 is band 1, 100 is band 10 and the empty total is
// not counted.
INSTANTIATE_TEST_SUITE_P(
    Word, RecountTest,
    ::testing::Values(RecountCase{{"0", "9.5", "10", "100", ""}, 10, {{0, 2}, {1, 1}, {10, 1}}},
                      // 10000 is band 1000: counted there, but never the highest band.
                      RecountCase{{"55", "10000"}, 5, {{5, 1}, {1000, 1}}},
                      // Above 1000 a total joins the highest band met so far.
                      RecountCase{{"35", "20000"}, 3, {{3, 2}}},
                      // A negative total has no band.
                      RecountCase{{"-5", "12"}, 1, {{1, 1}}}));

TEST_F(WordReportTest, PlaceholderMissingTypesTheNameAtTheStart) {
    std::optional<WordPackage> package = WordPackage::Load(WordTemplateFile(ctx_, 1));
    ASSERT_TRUE(package);
    std::string& main = *package->Part("word/document.xml");
    // Overwriting the 12-character placeholder leaves the title nowhere to go, so it is written
    // directly in front of the heading text.
    main.replace(main.find("[PAPER_NAME]"), 12, "Class list");
    ASSERT_TRUE(package->Save(WordTemplateFile(ctx_, 1)));
    Workspace ws = MarkedClass();
    ASSERT_EQ(Write(ws, {true, false, false, false}).errorKey, std::nullopt);
    EXPECT_EQ(Report(1).paragraphs.front(), "MidtermClass list");
}

TEST_F(WordReportTest, FailuresWriteNoDocument) {
    Workspace ws = MarkedClass();
    // Choosing no table gives its own key rather than the general failure.
    EXPECT_EQ(Write(ws, {false, false, false, false}).errorKey, std::string(kChooseTableKey));

    Workspace noRows = MarkedClass();
    noRows.resultCount = 0;
    // Table 3 needs no result rows; its file is removed so that the later empty-folder check
    // starts clean.
    EXPECT_EQ(Write(noRows, {false, false, true, false}).errorKey, std::nullopt);  // table 3 alone is fine
    std::filesystem::remove(folder_ / "Midterm_3.docx");
    // With table 1 also chosen, the missing rows fail the whole call, and no file is returned, not
    // even table 3's.
    const WordReportResult failed = Write(noRows, {true, false, true, false});
    EXPECT_EQ(failed.errorKey, std::string(kWordFailureKey));
    EXPECT_TRUE(failed.files.empty());

    Workspace noQuestions = MarkedClass();
    noQuestions.paper.testTotal = 0;
    // The paper analysis needs at least one question.
    EXPECT_EQ(Write(noQuestions, {false, false, false, true}).errorKey, std::string(kWordFailureKey));

    // Without template 2, asking for tables 1 and 2 writes neither of them, so the folder stays
    // empty.
    std::filesystem::remove(WordTemplateFile(ctx_, 2));
    EXPECT_EQ(Write(ws, {true, true, false, false}).errorKey, std::string(kWordFailureKey));
    EXPECT_TRUE(std::filesystem::is_empty(folder_));

    // A reports folder that does not exist is a failure and is not created.
    EXPECT_EQ(WriteWordReports(ctx_, ws, "x", home_ / "missing", {true, false, false, false}, 10).errorKey,
              std::string(kWordFailureKey));
    EXPECT_FALSE(std::filesystem::exists(home_ / "missing"));
}

TEST(WordReportFileTest, NamesFollowThePaper) {
    EXPECT_EQ(WordReportFile("/r", "Week 3", 2), std::filesystem::path("/r/Week 3_2.docx"));
    // A path separator in the title becomes an underscore; a blank title or ".." falls back to
    // "score".
    EXPECT_EQ(WordReportFile("/r", "a/b", 1), std::filesystem::path("/r/a_b_1.docx"));
    EXPECT_EQ(WordReportFile("/r", "  ", 4), std::filesystem::path("/r/score_4.docx"));
    EXPECT_EQ(WordReportFile("/r", "..", 4), std::filesystem::path("/r/score_4.docx"));
}

TEST(WordReportFileTest, AChosenFileServesOneTableAsItIsAndSeveralByNumber) {
    const std::filesystem::path chosen("/r/Week 3.docx");
    // One chosen table keeps the picked name as it is; several get _n appended to its stem, and a
    // name without an extension gains .docx.
    EXPECT_EQ(ChosenWordReportFile(chosen, {false, false, true, false}, 3), chosen);
    EXPECT_EQ(ChosenWordReportFile(chosen, {true, false, true, false}, 3), std::filesystem::path("/r/Week 3_3.docx"));
    EXPECT_EQ(ChosenWordReportFile("/r/plain", {true, true, true, true}, 1), std::filesystem::path("/r/plain_1.docx"));
}

}  // namespace
}  // namespace veltora::test
