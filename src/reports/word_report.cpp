/*
 * Builds the four word-processor reports. MakeReport loads a template package, parses its main
 * part, puts in the paper name and fills the first table with the filler chosen by table number,
 * then writes the XML back. WriteWordReports makes and stages every ticked report before
 * committing any of them. RecountBands is shared with the score-analysis filler, which recounts
 * the bands before writing them.
 */
#include "reports/word_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "app/number_text.h"
#include "app/text_to_number.h"
#include "files/staged_file.h"
#include "reports/report_output.h"
#include "reports/report_texts.h"
#include "reports/word_document.h"
#include "reports/word_package.h"

namespace veltora {
namespace {

using TextRows = std::vector<std::vector<std::string>>;

constexpr int kTemplateBandRows = 21;      // rows 2..22 of the score-analysis table
constexpr int kFirstStatisticsRow = 2;
constexpr std::int16_t kDefaultBandWidth = 10;

// Table 1 of templates 1, 2 and 4: a heading row and one data row that the list fills,
// appending a row for each further entry. Fails, as appending a negative number of rows
// would, when the list is empty.
bool FillListTable(WordTable& table, const TextRows& rows) {
    // The template already has one data row, so a list of N rows needs N - 1 more. Row 1 is the
    // heading, so entry i goes to row i + 2, and columns count from 1.
    if (!table.AppendRows(static_cast<int>(rows.size()) - 1)) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c)
            if (!table.SetCell(static_cast<int>(i) + 2, static_cast<int>(c) + 1, rows[i][c])) return false;
    return true;
}

// One row per result, with the columns kResNo through kResExtra in order.
TextRows ResultRows(const Workspace& ws) {
    TextRows rows;
    for (int i = 1; i <= ws.resultCount; ++i) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = kResNo; c <= kResExtra; ++c) row.push_back(ws.results.Cell(i, c));
    }
    return rows;
}

TextRows WrongAnswerRows(const Workspace& ws) {
    TextRows rows;
    for (int i = 1; i <= ws.resultCount; ++i)
        rows.push_back({ws.results.Cell(i, kResNo), ws.results.Cell(i, kResName),
                        ws.results.Cell(i, kResTotal), WrongAnswerList(ws, i)});
    return rows;
}

TextRows PaperAnalysisRows(const Workspace& ws) {
    TextRows rows;
    const TestPaper& p = ws.paper;
    // Clamping keeps a bad testTotal inside the 1-based paper arrays. Each row holds the number,
    // the correct answer, the mark, then kAnalysedOptions + 1 scoring rates.
    for (int q = 1; q <= std::clamp<int>(p.testTotal, 0, kMaxQuestions); ++q) {
        const auto i = static_cast<std::size_t>(q);
        std::vector<std::string>& row = rows.emplace_back();
        row.push_back(NumberText(static_cast<double>(q)));
        row.emplace_back(TrimBlanks(p.correctAnswer[i]));
        row.push_back(NumberText(p.mark[i]));
        for (int k = 0; k <= kAnalysedOptions; ++k)
            row.push_back(NumberText(p.scoringRate[static_cast<std::size_t>(k)][i]));
    }
    return rows;
}

// Table 1 of template 3: statistics in column 2, the score bands in columns 3 and 4.
bool FillScoreAnalysis(WordTable& table, Workspace& ws) {
    // The recount uses the band width that WriteWordReports has just stored, so the bands match
    // the width written into column 3.
    RecountBands(ws);
    const ScoreStatistics& st = ws.statistics;
    std::vector<double> values = {st.average, st.highest, st.lowest, st.participants,
                                  st.sum,     st.countA,  st.countB, st.countC,
                                  st.countD,  st.countFail, st.countPass};
    // The 11 statistics fill rows 2..12. The six percentages (rows 13..18) are added only when
    // there are participants, which avoids dividing by zero; for example, 6 A grades of 30 give
    // 20.
    const bool anyone = st.participants > 0;
    if (anyone)
        for (const double count : {st.countA, st.countB, st.countC, st.countD, st.countFail, st.countPass})
            values.push_back(count * 100 / st.participants);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!table.SetCell(kFirstStatisticsRow + static_cast<int>(i), 2, PaddedNumberText(values[i])))
            return false;
    // With no participants the band columns keep the template's text.
    if (!anyone) return true;
    const int maxBand = std::clamp<int>(st.maxBand, 0, kMaxBandIndex);
    // Bands 0..20 fit the template's rows. A maxBand of 21 needs 21 - 20 = 1 more row.
    if (maxBand >= kTemplateBandRows && !table.AppendRows(maxBand - (kTemplateBandRows - 1))) return false;
    const double spacing = ws.paper.scoreParagraphSpacing;
    for (int k = 0; k <= maxBand; ++k) {
        const int row = k + kFirstStatisticsRow;
        // With spacing 10, band 3 reads "30 <= AND <40" (each number padded).
        const std::string band =
            PaddedNumberText(k * spacing) + " <= AND <" + PaddedNumberText((k + 1) * spacing);
        if (!table.SetCell(row, 3, band) ||
            !table.SetCell(row, 4, NumberText(static_cast<double>(st.bands[static_cast<std::size_t>(k)]))))
            return false;
    }
    return true;
}

// The finished package of table n, or nothing when its template is missing or unfit.
std::optional<WordPackage> MakeReport(const AppContext& ctx, Workspace& ws, std::string_view paperName,
                                      int n) {
    // Any missing part, unparsable document or missing table yields nothing. The main part is
    // changed in place only after the table is filled.
    std::optional<WordPackage> package = WordPackage::Load(WordTemplateFile(ctx, n));
    if (!package || !package->MakeDocument()) return std::nullopt;
    std::string* main = package->Part(package->MainPartName());
    if (!main) return std::nullopt;
    std::optional<WordDocument> document = WordDocument::Parse(*main);
    if (!document) return std::nullopt;
    document->PutPaperName(TrimBlanks(paperName));
    std::optional<WordTable> table = document->FirstTable();
    if (!table) return std::nullopt;
    bool filled = false;
    // A table number outside 1..4 leaves `filled` false, so nothing is returned.
    switch (n) {
        case 1: filled = FillListTable(*table, ResultRows(ws)); break;
        case 2: filled = FillListTable(*table, WrongAnswerRows(ws)); break;
        case 3: filled = FillScoreAnalysis(*table, ws); break;
        case 4: filled = FillListTable(*table, PaperAnalysisRows(ws)); break;
    }
    if (!filled) return std::nullopt;
    *main = document->Xml();
    return package;
}

}  // namespace

std::filesystem::path WordTemplateFile(const AppContext& ctx, int table) {
    return ctx.Path("sys/score" + std::to_string(table) + ".dotx");
}

std::filesystem::path WordReportFile(const std::filesystem::path& folder, std::string_view paperName,
                                     int table) {
    std::string base(TrimBlanks(paperName));
    // Slashes and control characters become '_'. An empty name, or one starting with '.', becomes
    // "score". So " Maths/1 " with table 2 gives "Maths_1_2.docx".
    for (char& c : base)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (base.empty() || base.front() == '.') base = "score";
    return folder / (base + "_" + std::to_string(table) + ".docx");
}

void RecountBands(Workspace& ws) {
    ScoreStatistics& st = ws.statistics;
    // Counting starts again from zero, so repeated calls do not add up.
    std::fill(st.bands.begin(), st.bands.begin() + kFoldBandAbove + 1, std::int16_t{0});
    st.maxBand = 0;
    // The width is at least 1, which keeps the division meaningful.
    const double spacing = std::max<int>(ws.paper.scoreParagraphSpacing, 1);
    for (int r = 1; r <= ws.resultCount; ++r) {
        const std::string& total = ws.results.Cell(r, kResTotal);
        if (TrimBlanks(total).empty()) continue;
        // For example, width 10 and total 87.5 give floor(8.75) = 8, band 8.
        const double quotient = std::floor(TextToNumber(total) / spacing);
        // Negative and NaN quotients are skipped.
        if (!(quotient >= 0)) continue;
        // A quotient above kFoldBandAbove is counted in the highest band found so far. Counts stop
        // at INT16_MAX instead of wrapping.
        const int band = quotient > kFoldBandAbove ? st.maxBand : static_cast<int>(quotient);
        std::int16_t& count = st.bands[static_cast<std::size_t>(band)];
        if (count < INT16_MAX) ++count;
        if (band < kFoldBandAbove && band > st.maxBand) st.maxBand = static_cast<std::int16_t>(band);
    }
}

std::filesystem::path ChosenWordReportFile(const std::filesystem::path& chosen, const WordTables& tables,
                                           int table) {
    // Example: "out/report.docx" with tables 1 and 3 ticked gives "out/report_1.docx" and
    // "out/report_3.docx".
    if (std::count(tables.begin(), tables.end(), true) == 1) return chosen;
    std::filesystem::path file = chosen;
    file.replace_filename(chosen.stem().string() + "_" + std::to_string(table) + ".docx");
    return file;
}

WordReportResult WriteWordReports(const AppContext& ctx, Workspace& ws, std::string_view paperName,
                                  const std::filesystem::path& folder, const WordTables& tables,
                                  std::int16_t bandWidth) {
    // The lambda captures `folder` and `paperName` by reference, which is fine because it is only
    // called during this call.
    return WriteWordReports(
        ctx, ws, paperName, [&](int table) { return WordReportFile(folder, paperName, table); }, tables,
        bandWidth);
}

WordReportResult WriteWordReports(const AppContext& ctx, Workspace& ws, std::string_view paperName,
                                  const std::function<std::filesystem::path(int table)>& fileOf,
                                  const WordTables& tables, std::int16_t bandWidth) {
    WordReportResult result;
    // Returning here leaves the paper's band width untouched.
    if (std::none_of(tables.begin(), tables.end(), [](bool ticked) { return ticked; })) {
        result.errorKey = std::string(kChooseTableKey);
        return result;
    }
    // The width is stored before any report is made, so table 3 is counted with it.
    ws.paper.scoreParagraphSpacing = bandWidth < 1 ? kDefaultBandWidth : bandWidth;
    // Clearing `files` means a failed result never lists documents.
    const auto fail = [&] {
        result.errorKey = std::string(kWordFailureKey);
        result.files.clear();
        return result;
    };
    // Every document is made and staged before any of them replaces a file.
    std::vector<std::unique_ptr<StagedFile>> staged;
    // Looping from 1 to 4 keeps `files` in table order.
    for (int n = 1; n <= kWordTables; ++n) {
        if (!tables[static_cast<std::size_t>(n - 1)]) continue;
        const std::optional<WordPackage> package = MakeReport(ctx, ws, paperName, n);
        if (!package) return fail();
        const std::filesystem::path file = fileOf(n);
        staged.push_back(std::make_unique<StagedFile>(file));
        if (!StageReport(*staged.back(), [&](const std::filesystem::path& temp) { return package->Save(temp); }))
            return fail();
        result.files.push_back(file);
    }
    // Committing starts only once every ticked document has been made and staged.
    for (const auto& document : staged)
        if (!document->Commit()) return fail();
    return result;
}

}  // namespace veltora
