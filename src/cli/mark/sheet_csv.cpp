/*
 * Turns the marked sheets of a Workspace into CSV text. SheetsCsv writes one row per list entry,
 * in entry order, with the reasons from SheetReasons lined up by entry index. Every field passes
 * through CsvField for quoting.
 */
#include "cli/mark/sheet_csv.h"

#include "scoring/score_sheet.h"

namespace veltora {

std::string CsvField(std::string_view text) {
    // A leading or trailing blank also forces quotes, so spreadsheet readers keep it.
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    // Inner quotes are doubled; for example, say "hi" becomes "say ""hi""" once wrapped.
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string SheetsCsv(const Workspace& ws, const std::vector<std::string>& reasons) {
    std::string csv = "image,status,examinee,score,answers,reason\r\n";
    // Entries are 1-based, matching the reasons vector, whose index 0 is unused.
    for (int entry = 1; entry <= ws.MarkCount(); ++entry) {
        // Every sheet that was read has a score; one without has no answers to list.
        std::string answers;
        if (!ws.Rec(entry, kRecScore).empty())
            for (int q = 1; q <= ScoredQuestionCount(ws); ++q) answers += (q > 1 ? "|" : "") + ws.Answer(q, entry);
        for (const int field : {kRecImage, kRecStatus, kRecExamineeNo, kRecScore}) csv += CsvField(ws.Rec(entry, field)) + ",";
        const auto at = static_cast<std::size_t>(entry);
        // Rows beyond the end of `reasons` get an empty reason instead of reading past the end.
        csv += CsvField(answers) + "," + CsvField(at < reasons.size() ? reasons[at] : "") + "\r\n";
    }
    return csv;
}

}  // namespace veltora
