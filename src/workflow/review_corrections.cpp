/*
 * Stores review verdicts in one text field and reads them back: FormatVerdicts writes
 * question:read>confirmed entries joined by ';', ReadVerdicts splits them again, and
 * StorableInVerdicts refuses answers that would break that split.
 */
#include "workflow/review_corrections.h"

#include <charconv>

#include "scoring/workspace.h"

namespace veltora {

namespace {

constexpr char kEntrySeparator = ';';
constexpr char kQuestionEnd = ':';
constexpr char kReadEnd = '>';

}  // namespace

bool StorableInVerdicts(std::string_view answer) {
    // A comma and a double quote are refused as well as the three separators.
    return answer.find_first_of(";:>\",") == std::string_view::npos;
}

std::vector<AnswerVerdict> ReadVerdicts(std::string_view field) {
    std::vector<AnswerVerdict> verdicts;
    while (!field.empty()) {
        const std::size_t end = std::min(field.find(kEntrySeparator), field.size());
        const std::string_view entry = field.substr(0, end);
        // Steps past the separator; the last entry, with no ';' after it, empties the field and
        // ends the loop.
        field.remove_prefix(std::min(end + 1, field.size()));

        const std::size_t colon = entry.find(kQuestionEnd);
        // The '>' is searched from the colon, so "12:A>B" gives read "A" and confirmed "B"; any
        // later '>' stays in confirmed.
        const std::size_t arrow = entry.find(kReadEnd, colon == std::string_view::npos ? 0 : colon);
        if (colon == std::string_view::npos || arrow == std::string_view::npos) continue;
        int question = 0;
        const auto [rest, error] = std::from_chars(entry.data(), entry.data() + colon, question);
        // The question must be digits running exactly up to the colon and lie in 1..kMaxQuestions;
        // "x2:A>B" or "0:A>B" is skipped.
        if (error != std::errc{} || rest != entry.data() + colon || question < 1 || question > kMaxQuestions) continue;
        verdicts.push_back({question, std::string(entry.substr(colon + 1, arrow - colon - 1)),
                            std::string(entry.substr(arrow + 1))});
    }
    return verdicts;
}

std::string FormatVerdicts(const std::vector<AnswerVerdict>& verdicts) {
    std::string field;
    for (const AnswerVerdict& v : verdicts) {
        if (!field.empty()) field += kEntrySeparator;
        field += std::to_string(v.question) + kQuestionEnd + v.read + kReadEnd + v.confirmed;
    }
    return field;
}

}  // namespace veltora
