// Which readings of the marked sheets are doubtful.
#include "scoring/sheet_doubt.h"

#include <gtest/gtest.h>

#include "scoring_fixtures.h"

namespace veltora {
namespace {

// One marked sheet: examinee number, score text, answers in question order and its reading
// margins.
struct Sheet {
    const char* number;
    const char* score;
    std::vector<std::string> answers;
    ReadingMargins margins;
};

// Builds a two-question paper with keys A and BC and a roster of 101 and 102, then appends one
// sheet per entry, with answers numbered from question 1.
Workspace MarkedClass(const std::vector<Sheet>& sheets) {
    Workspace ws;
    test::UseFourOptionTemplate(ws, 2);
    test::AddQuestion(ws.paper, "A", 1, 1);
    test::AddQuestion(ws.paper, "BC", 1, 1);
    for (const char* number : {"101", "102"}) {
        ++ws.rosterCount;
        ws.roster.SetCell(ws.rosterCount, kRosterNo, number);
    }
    for (const Sheet& sheet : sheets) {
        const int s = ws.AppendSheet("s.jpg");
        ws.SetRec(s, kRecExamineeNo, sheet.number);
        ws.SetRec(s, kRecScore, sheet.score);
        for (std::size_t q = 0; q < sheet.answers.size(); ++q) ws.SetAnswer(static_cast<int>(q) + 1, s, sheet.answers[q]);
        ws.SetMargins(s, sheet.margins);
    }
    return ws;
}

TEST(AssessSheets, FlagsNarrowMarginsSeveralOptionsForOneLetterAndNumberTrouble) {
    const Workspace ws = MarkedClass({
        {"101", " 2", {"A", "BC"}, {{0.3f, 0.01f}, {0.5f, 0.5f}}},        // question 2 narrow
        {"0", " 0", {"AB", "BC"}, {{0.3f, 0.3f}, {}}},                   // AB for key A; number unreadable
        {"555", " 1", {"A", ""}, {{0.3f, 0.3f}, {0.5f, 0.02f}}},          // a narrow digit, off the roster, twice
        {"555", " 1", {"A", "B"}, {}},                                   // margins never measured
        {"102", "", {"", ""}, {{0.0f, 0.0f}, {}}},                       // not recognised: nothing to doubt
        {" 102 ", " 1", {"a", "CB"}, {{kNotMeasured, 0.08f}, {}}},        // roster matched trimmed; 0.08 is not below
    });
    const std::vector<SheetDoubt> doubts = AssessSheets(ws);
    // The sheet with no score is left out, so six sheets give five doubts; a sheet without doubts
    // is still listed, and each keeps its sheet's entry number.
    ASSERT_EQ(doubts.size(), 5u);
    const auto questions = [](const SheetDoubt& d) {
        std::vector<std::tuple<int, bool, bool>> list;
        for (const QuestionDoubt& q : d.questions) list.emplace_back(q.question, q.narrow, q.severalForOneLetterKey);
        return list;
    };
    using Q = std::vector<std::tuple<int, bool, bool>>;
    using N = std::vector<NumberDoubt>;
    EXPECT_EQ(questions(doubts[0]), (Q{{2, true, false}}));
    EXPECT_EQ(doubts[0].number, N{});
    EXPECT_EQ(questions(doubts[1]), (Q{{1, false, true}}));
    EXPECT_EQ(doubts[1].number, N{NumberDoubt::kUnreadable});
    // 555 is on two sheets, so both are duplicates, and it is not on the roster.
    EXPECT_EQ(doubts[2].number, (N{NumberDoubt::kNarrowDigit, NumberDoubt::kDuplicate, NumberDoubt::kNotOnRoster}));
    EXPECT_EQ(questions(doubts[3]), Q{});
    EXPECT_EQ(doubts[3].number, (N{NumberDoubt::kDuplicate, NumberDoubt::kNotOnRoster}));
    EXPECT_EQ(doubts[4].entry, 6);
    // The last sheet matches 102 once trimmed and raises no doubt for answers "a" and "CB".
    EXPECT_FALSE(doubts[4].Doubtful());
}

TEST(AssessSheets, WithoutARosterNoNumberIsMissingFromIt) {
    Workspace ws = MarkedClass({{"777", " 1", {"A", "B"}, {}}});
    // With rosterCount at 0 the not-on-roster check is skipped.
    ws.rosterCount = 0;
    EXPECT_FALSE(AssessSheets(ws).at(0).Doubtful());
}

}  // namespace
}  // namespace veltora
