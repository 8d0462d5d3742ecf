// The teacher's review of doubtful readings: the review list, settling an answer, and the
// record of verdicts that travels with the sheet.
#include "workflow/review.h"

#include <gtest/gtest.h>

#include "../scoring/scoring_fixtures.h"
#include "workflow/review_corrections.h"

namespace veltora {
namespace {

TEST(Verdicts, RoundTripAndSkipWhatDoesNotParse) {
    const std::vector<AnswerVerdict> verdicts = {{12, "A", "B"}, {15, "AB", "AB"}, {3, "", "D"}, {4, "C", ""}};
    const std::string field = FormatVerdicts(verdicts);
    EXPECT_EQ(field, "12:A>B;15:AB>AB;3:>D;4:C>");
    EXPECT_EQ(ReadVerdicts(field), verdicts);
    EXPECT_EQ(ReadVerdicts("x:A>B;0:A>B;501:A>B;7A>B;8:AB;9:A>B"), (std::vector<AnswerVerdict>{{9, "A", "B"}}));
    EXPECT_TRUE(ReadVerdicts("").empty());
}

TEST(AnswerFromLetters, MatchesOptionsInOptionOrderIgnoringCase) {
    Workspace ws;
    test::UseFourOptionTemplate(ws, 1);
    EXPECT_EQ(AnswerFromLetters(ws.templ, 1, "db"), "BD");
    EXPECT_EQ(AnswerFromLetters(ws.templ, 1, " c "), "C");
    EXPECT_EQ(AnswerFromLetters(ws.templ, 1, ""), "");
    EXPECT_EQ(AnswerFromLetters(ws.templ, 1, "E"), std::nullopt);   // no such option
    EXPECT_EQ(AnswerFromLetters(ws.templ, 1, "AA"), std::nullopt);  // twice
    EXPECT_EQ(AnswerFromLetters(ws.templ, 2, "A"), std::nullopt);   // no such question
}

struct ReviewFixture : ::testing::Test {
    Workspace ws;
    void SetUp() override {
        test::UseFourOptionTemplate(ws, 2);
        test::AddQuestion(ws.paper, "A", 2, 1);
        test::AddQuestion(ws.paper, "C", 3, 1);
        for (const auto& [answers, margins] : std::vector<std::pair<std::vector<std::string>, std::vector<float>>>{
                 {{"A", "C"}, {0.4f, 0.4f}}, {{"A", "B"}, {0.4f, 0.02f}}, {{"AB", "C"}, {0.3f, 0.3f}}}) {
            const int s = ws.AppendSheet("s.jpg");
            for (int q = 1; q <= 2; ++q) ws.SetAnswer(q, s, answers[static_cast<std::size_t>(q - 1)]);
            ws.SetRec(s, kRecScore, "x");
            ws.SetMargins(s, {margins, {}});
        }
    }
};

TEST_F(ReviewFixture, DoubtfulSheetsComeFirstInListOrder) {
    ws.markOrder = {0, 3, 1, 2};  // the list shows sheet 3 first
    const std::vector<ReviewSheet> review = BuildReview(ws);
    ASSERT_EQ(review.size(), 3u);
    EXPECT_EQ(review[0].entry, 3);
    EXPECT_EQ(review[1].entry, 2);
    EXPECT_EQ(review[2].entry, 1);
    EXPECT_FALSE(review[2].Doubtful());
    ASSERT_EQ(review[1].questions.size(), 1u);
    EXPECT_EQ(review[1].questions[0].question, 2);
    EXPECT_EQ(review[1].questions[0].read, "B");
    EXPECT_EQ(review[1].questions[0].key, "C");
    EXPECT_TRUE(review[0].questions[0].severalForOneLetterKey);
}

TEST_F(ReviewFixture, SettlingAnAnswerRescoresRecordsAndLeavesTheReviewList) {
    ASSERT_TRUE(SettleAnswer(ws, 2, 2, "C"));
    EXPECT_EQ(ws.Answer(2, 2), "C");
    EXPECT_EQ(ws.QuestionScore(2, 2), 3.0f);
    EXPECT_EQ(ws.Rec(2, kRecScore), " 5");  // padded, as marking stores it
    EXPECT_EQ(ws.Rec(2, kRecCorrections), "2:B>C");
    EXPECT_TRUE(ws.scoresChanged);
    // A second verdict on the same question keeps the answer first read.
    ASSERT_TRUE(SettleAnswer(ws, 2, 2, "D"));
    EXPECT_EQ(ws.Rec(2, kRecCorrections), "2:B>D");
    EXPECT_EQ(ws.Rec(2, kRecScore), " 2");
    // Accepting keeps the answer and only records the verdict.
    ASSERT_TRUE(SettleAnswer(ws, 3, 1, "AB"));
    EXPECT_EQ(ws.Rec(3, kRecCorrections), "1:AB>AB");
    for (const ReviewSheet& sheet : BuildReview(ws)) EXPECT_FALSE(sheet.Doubtful()) << sheet.entry;

    EXPECT_FALSE(SettleAnswer(ws, 4, 1, "A"));   // no such sheet
    EXPECT_FALSE(SettleAnswer(ws, 1, 3, "A"));   // beyond the scored questions
    EXPECT_FALSE(SettleAnswer(ws, 1, 1, "A;B"));  // would break the record
    EXPECT_EQ(ws.Rec(1, kRecCorrections), "");
}

}  // namespace
}  // namespace veltora
