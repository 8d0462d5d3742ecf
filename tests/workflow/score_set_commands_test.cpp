/*
 * Tests the score-set commands against a folder supplied by the base fixture. Saving under a typed
 * name writes five member files that share a base name. Opening reads the members back into
 * another workspace, reporting any that are missing, and deleting asks first and then removes
 * every member. Index 0 of the file list behaves as the blank entry: it opens nothing, and
 * selection returns to it after a delete.
 */
#include "workflow/score_set_commands.h"

#include <gtest/gtest.h>

#include "workflow/file_command_test.h"
#include "workflow/file_command_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

class ScoreSetCommandsTest : public test::FileCommandTest {
protected:
    ScoreSetCommandsTest() : FileCommandTest(kScoreFolder) {
        // One sheet with answer "B" and score 1.5 for question 1 gives a saved set content that
        // can be checked after reading it back.
        ws.paper.ExtendTo(1, 1);
        const int s = ws.AppendSheet("a.jpg");
        ws.SetAnswer(1, s, "B");
        ws.SetQuestionScore(1, s, 1.5f);
    }
    FileList& sets = list;
};

TEST_F(ScoreSetCommandsTest, SaveWithBlankDocumentSavesAsAndOpensTheNewSet) {
    ws.scoresChanged = true;
    // The queued text answers the name prompt; with the blank entry selected, Save goes through
    // Save As.
    host.texts = {std::string("exam1")};
    const ScoreSetOutcome outcome = SaveScoreSet(ws, ctx, sets, host);
    EXPECT_EQ(outcome.messageKey, kFileSavedKey);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(sets.SelectedEntry(), "exam1.CHO");
    EXPECT_FALSE(ws.scoresChanged);
    for (const char* member : {"exam1.txt", "exam1.CHO", "exam1.DAN", "exam1.FEN", "exam1.JAN"}) {
        EXPECT_TRUE(fs::exists(folder / member)) << member;
    }
}

TEST_F(ScoreSetCommandsTest, SaveWritesTheSelectedSetUnlessItsNameHasAFullStop) {
    sets.entries.push_back("exam2.cho");
    sets.entries.push_back("v1.5.CHO");
    // Index 1 is "exam2.cho": a lowercase extension is still accepted and saved without a message.
    sets.selected = 1;
    ws.scoresChanged = true;
    EXPECT_EQ(SaveScoreSet(ws, ctx, sets, host).messageKey, "");
    EXPECT_TRUE(fs::exists(folder / "exam2.DAN"));
    EXPECT_FALSE(ws.scoresChanged);

    sets.selected = 2;
    // "v1.5" has a full stop in its base name, so it is refused with kBadSetNameKey and no member
    // is written.
    EXPECT_EQ(SaveScoreSet(ws, ctx, sets, host).messageKey, kBadSetNameKey);
    EXPECT_FALSE(fs::exists(folder / "v1.5.DAN"));
}

TEST_F(ScoreSetCommandsTest, OpeningReadsTheSetBack) {
    host.texts = {std::string("exam3")};
    ASSERT_EQ(SaveScoreSetAs(ws, ctx, sets, host).messageKey, kFileSavedKey);
    Workspace other;
    EXPECT_FALSE(OpenScoreSet(other, ctx, sets, 0).opened);
    EXPECT_EQ(other.MarkCount(), 0);
    EXPECT_TRUE(OpenScoreSet(other, ctx, sets, 1).opened);
    EXPECT_EQ(other.MarkCount(), 1);
    EXPECT_EQ(other.Answer(1, 1), "B");
    EXPECT_EQ(other.QuestionScore(1, 1), 1.5f);
}

TEST_F(ScoreSetCommandsTest, ASetWithMissingMembersOpensAndSaysWhichWereMissing) {
    host.texts = {std::string("exam5")};
    ASSERT_EQ(SaveScoreSetAs(ws, ctx, sets, host).messageKey, kFileSavedKey);
    EXPECT_EQ(OpenScoreSet(ws, ctx, sets, 1).messageKey, "") << "a whole set opens without a message";

    fs::remove(folder / "exam5.FEN");
    Workspace other;
    other.SetQuestionScore(1, 1, 7.0f);
    ScoreSetOutcome outcome = OpenScoreSet(other, ctx, sets, 1);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.messageKey, kIncompleteSetKey);
    // Each missing extension is listed with a leading space.
    EXPECT_EQ(outcome.missingMembers, " .FEN");
    EXPECT_EQ(other.Answer(1, 1), "B") << "the members that are there are read";

    // Without the marking records the answers and points are not attached to any sheet.
    fs::remove(folder / "exam5.JAN");
    outcome = OpenScoreSet(other, ctx, sets, 1);
    // Only .JAN and .FEN were removed, yet .DAN is also reported, because its contents cannot be
    // attached without the marking records.
    EXPECT_EQ(outcome.missingMembers, " .JAN .DAN .FEN");
}

TEST_F(ScoreSetCommandsTest, DeleteAsksTheFixedQuestionAndRemovesEveryMember) {
    // With nothing selected, Delete returns kBlankSetKey without asking.
    EXPECT_EQ(DeleteScoreSet(ctx, sets, host).messageKey, kBlankSetKey);
    host.texts = {std::string("exam4")};
    ASSERT_EQ(SaveScoreSetAs(ws, ctx, sets, host).messageKey, kFileSavedKey);
    fs::remove(folder / "exam4.DAN");
    host.answers = {true};
    EXPECT_EQ(DeleteScoreSet(ctx, sets, host).messageKey, "");
    // The question text is compared literally and carries the base name.
    EXPECT_EQ(host.questions.back(), "Note!|Will you really delete the achievenemt file: exam4");
    // The already missing .DAN does not stop the rest, .txt included, from being removed; the list
    // then holds only the blank entry.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(sets.entries.size(), 1u);
    EXPECT_EQ(sets.selected, 0);
}

}  // namespace
}  // namespace veltora
