/*
 * Writes and reads the test paper's profile file. WritePaper loads the existing file, overwrites
 * the MAIN keys and, for questions 0..testTotal, the per-question and table keys, then saves; keys
 * it does not touch stay. ReadPaper fills a TestPaper from a loaded profile, bringing each value
 * into its range. The path overload reads from an empty profile when loading fails, and reports
 * whether the file exists, the load problem and the TestTotal the file states.
 * QuestionCountProblem turns that stated count into a message when the paper cannot be marked on a
 * template.
 */
#include "scoring/paper_file.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/number_text.h"
#include "app/text_to_number.h"
#include "scoring/clamped_int16.h"

namespace veltora {

namespace {

constexpr std::string_view kMain = "MAIN";
constexpr std::string_view kAnswers = "CorrectAnswer";
constexpr std::string_view kStandards = "StandardScore";
constexpr std::string_view kMarks = "Mark";
constexpr std::string_view kRates = "ScoringRate";
constexpr std::string_view kParams = "SubjectiveQuestions";
constexpr std::string_view kDefaultKey = "default";
constexpr int kStoredRows = 10;  // rows 0..9 of ScoringRate and StandardParams are stored
// A read ScoreParagraphSpacing below 1 is replaced by this.
constexpr std::int16_t kEmptySpacingBecomes = 10;

// Numbers in the padded text form without its leading blank: 90, .5, -.25.
std::string PaperNumber(double value) {
    std::string text = PaddedNumberText(value);
    // Only one leading blank is removed: " .5" becomes ".5".
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// Table key of a question and row: question 3, row 7 gives "3_7".
std::string CellKey(int question, int row) { return std::to_string(question) + "_" + std::to_string(row); }

}  // namespace

bool WritePaper(const TestPaper& paper, const std::filesystem::path& file) {
    std::optional<ProfileFile> profile = ProfileFile::Load(file);
    // When the file cannot be loaded, nothing is written and false is returned.
    if (!profile) return false;
    const auto put = [&](std::string_view section, const std::string& key, const std::string& value) {
        profile->Write(section, key, value);
    };
    put(kMain, "AnswerSheetType", PaperNumber(paper.answerSheetType));
    put(kMain, "StandardScoreForAll", PaperNumber(paper.standardScoreForAll));
    put(kMain, "TestTotal", PaperNumber(paper.testTotal));
    put(kMain, "GRADE_A", PaperNumber(paper.gradeA));
    put(kMain, "GRADE_B", PaperNumber(paper.gradeB));
    put(kMain, "GRADE_C", PaperNumber(paper.gradeC));
    put(kMain, "GRADE_D", PaperNumber(paper.gradeD));
    put(kMain, "ScoreParagraphSpacing", PaperNumber(paper.scoreParagraphSpacing));

    // testTotal is clamped to 0..kMaxQuestions. With 0, only the MAIN keys are written.
    const int n = std::clamp<int>(paper.testTotal, 0, kMaxQuestions);
    if (n > 0) {
        const auto perQuestion = [&](std::string_view section, const auto& valueOf) {
            // Element 0 goes under "default" and questions 1..n under their own numbers, which is
            // the layout ReadPaper falls back on.
            put(section, std::string(kDefaultKey), valueOf(0));
            for (int i = 1; i <= n; ++i) put(section, std::to_string(i), valueOf(static_cast<std::size_t>(i)));
        };
        perQuestion(kAnswers, [&](std::size_t i) { return paper.correctAnswer[i]; });
        perQuestion(kStandards, [&](std::size_t i) { return PaperNumber(paper.scoringStandard[i]); });
        perQuestion(kMarks, [&](std::size_t i) { return PaperNumber(paper.mark[i]); });
        const auto table = [&](std::string_view section, const auto& rows) {
            // i starts at 0, so the default column is stored too. Tables are indexed
            // [row][question], so n = 2 writes 3 × 10 = 30 keys per table, 0_0 to 2_9.
            for (int i = 0; i <= n; ++i)
                for (int k = 0; k < kStoredRows; ++k)
                    put(section, CellKey(i, k), PaperNumber(rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]));
        };
        table(kRates, paper.scoringRate);
        table(kParams, paper.standardParams);
    }
    return profile->Save(file);
}

void ReadPaper(TestPaper& paper, const ProfileFile& profile) {
    const auto number = [&](std::string_view section, std::string_view key) {
        return TextToNumber(profile.Read(section, key));
    };
    // A negative AnswerSheetType leaves the paper's current value in place.
    if (const double type = number(kMain, "AnswerSheetType"); type >= 0) paper.answerSheetType = ClampedInt16(type);

    const std::int16_t standard = ClampedInt16(number(kMain, "StandardScoreForAll"));
    // Anything outside 1..kMaxStandard, such as 0, becomes 1.
    paper.standardScoreForAll = (standard >= 1 && standard <= kMaxStandard) ? standard : std::int16_t{1};
    // Must follow the clamp above, so the flag reflects the stored standard.
    paper.usePerQuestionStandards = paper.standardScoreForAll == kPerQuestionStandard;

    // Clamped first to 16 bits, then to 0..kMaxQuestions: 700 becomes kMaxQuestions and -5 becomes
    // 0.
    paper.testTotal = static_cast<std::int16_t>(std::clamp<int>(ClampedInt16(number(kMain, "TestTotal")), 0, kMaxQuestions));
    paper.gradeA = number(kMain, "GRADE_A");
    paper.gradeB = number(kMain, "GRADE_B");
    paper.gradeC = number(kMain, "GRADE_C");
    paper.gradeD = number(kMain, "GRADE_D");
    const std::int16_t spacing = ClampedInt16(number(kMain, "ScoreParagraphSpacing"));
    // For example, 0 or -3 becomes 10.
    paper.scoreParagraphSpacing = spacing < 1 ? kEmptySpacingBecomes : spacing;

    const int n = paper.testTotal;
    if (n > 0) {
        // Each per-question section: "default", then question i or, when empty, the default.
        const auto perQuestion = [&](std::string_view section, const auto& store) {
            const std::string fallback = profile.Read(section, kDefaultKey);
            store(0, fallback);
            for (int i = 1; i <= n; ++i) {
                const std::string value = profile.Read(section, std::to_string(i));
                // A question with no text of its own takes the default text: with default "A" and
                // no key "5", question 5 reads "A".
                store(static_cast<std::size_t>(i), value.empty() ? fallback : value);
            }
        };
        perQuestion(kAnswers, [&](std::size_t i, const std::string& v) { paper.correctAnswer[i] = v; });
        perQuestion(kStandards, [&](std::size_t i, const std::string& v) { paper.scoringStandard[i] = ClampedInt16(TextToNumber(v)); });
        perQuestion(kMarks, [&](std::size_t i, const std::string& v) { paper.mark[i] = TextToNumber(v); });
        const auto table = [&](std::string_view section, auto& rows) {
            for (int i = 0; i <= n; ++i)
                for (int k = 0; k < kStoredRows; ++k)
                    rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = number(section, CellKey(i, k));
        };
        table(kRates, paper.scoringRate);
        table(kParams, paper.standardParams);
    }
    // Runs after the per-question read, so the StandardScore "default" text stored into element 0
    // is replaced by the clamped standardScoreForAll.
    paper.scoringStandard[0] = paper.standardScoreForAll;
}

PaperFileRead ReadPaper(TestPaper& paper, const std::filesystem::path& file) {
    PaperFileRead read;
    std::error_code error;
    read.found = std::filesystem::is_regular_file(file, error);
    // A failed load reads the paper from an empty ProfileFile, and read.problem records why.
    const ProfileFile profile = ProfileFile::Load(file, &read.problem).value_or(ProfileFile());
    ReadPaper(paper, profile);
    const std::string stated = profile.Read(kMain, "TestTotal");
    read.statesCount = !stated.empty();
    // Kept unclamped, so QuestionCountProblem sees the count the file actually states.
    read.statedQuestions = TextToNumber(stated);
    return read;
}

std::string QuestionCountProblem(double statedQuestions, const TemplateModel& model) {
    const auto count = [](double value) { return PaperNumber(value); };
    // Written as a negation so that a stated count that is not a number also gives this message,
    // since NaN <= kMaxQuestions is false.
    if (!(statedQuestions <= kMaxQuestions))
        return "the test paper states " + count(statedQuestions) + " questions; a paper holds at most " +
               std::to_string(kMaxQuestions);
    // Compared after rounding: 40.4 passes a 40-question template and 40.6 does not.
    if (std::nearbyint(statedQuestions) > model.questionsTotal)
        return "the test paper has " + count(std::nearbyint(statedQuestions)) +
               " questions, but its answer-sheet template lays out only " + std::to_string(model.questionsTotal);
    return "";
}

}  // namespace veltora
