/*
 * Tests the roster file commands against the FileCommandTest roster folder, which holds ClassA.TXT
 * with two examinees at list index 1 after the blank document. Choosing reads a file into
 * ws.roster and clears existing scores. Save, save as and delete take the scripted host's queued
 * names and yes/no answers, and return a message key, or "" when nothing is to be said.
 */
#include "workflow/roster_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "workflow/file_command_test.h"
#include "workflow/file_command_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

class RosterCommandsTest : public test::FileCommandTest {
protected:
    RosterCommandsTest() : FileCommandTest(kRosterFolder) {
        // Each record is four quoted, comma-separated fields, number then name first, ending in
        // CRLF.
        WriteBytes(folder / "ClassA.TXT", "\"1\",\"Ann\",\"2\",\"\"\r\n\"2\",\"Bo\",\"\",\"\"\r\n");
        rosters.entries.push_back("ClassA.TXT");
    }
    // SetRow sets the number and name of row r and makes r the row count, so a test can add a row
    // without choosing a file.
    void SetRow(int r, const char* no, const char* name) {
        ws.roster.SetCell(r, kRosterNo, no);
        ws.roster.SetCell(r, kRosterName, name);
        ws.rosterCount = static_cast<std::int16_t>(r);
    }

    FileList& rosters = list;
};

TEST_F(RosterCommandsTest, ChoosingReadsTheFileOrEmptiesTheRoster) {
    ws.AppendSheet("s.jpg");
    // A score is stored first, so the test can see that choosing a roster resets it to 0.
    ws.SetQuestionScore(1, 1, 3.0f);
    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 1));
    EXPECT_EQ(ws.rosterCount, 2);
    EXPECT_EQ(ws.roster.Cell(2, kRosterName), "Bo");
    EXPECT_EQ(ws.QuestionScore(1, 1), 0.0f);  // to be scored again

    // Index 0 empties both the roster and the results.
    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 0));
    EXPECT_EQ(ws.rosterCount, 0);
    EXPECT_EQ(ws.resultCount, 0);
}

TEST_F(RosterCommandsTest, ACutOrTooLargeRosterIsSaid) {
    std::string records;
    // One record more than kMaxRosterRows makes a roster that must be cut.
    for (int examinee = 1; examinee <= kMaxRosterRows + 1; ++examinee)
        records += "\"" + std::to_string(examinee) + "\",\"n\",\"\",\"\"\r\n";
    WriteBytes(folder / "Big.TXT", records);
    rosters.entries.push_back("Big.TXT");
    {
        // A sparse file past the size any roster may have.
        std::ofstream huge(folder / "Huge.TXT", std::ios::binary);
        // Seeking past 65 MiB and writing one byte makes the file larger than that limit without
        // writing its contents.
        huge.seekp(65 * 1024 * 1024);
        huge.put('\n');
    }
    rosters.entries.push_back("Huge.TXT");

    // The key is preset to "stale", so a good file must clear it to "".
    std::string messageKey = "stale";
    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 1, &messageKey));
    EXPECT_EQ(messageKey, "");
    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 2, &messageKey));
    EXPECT_EQ(messageKey, kRosterCutKey);
    EXPECT_EQ(ws.rosterCount, kMaxRosterRows);
    // Huge.TXT is refused with false and the too-large key, and the cut roster read just before
    // stays.
    EXPECT_FALSE(ChooseRoster(ws, ctx, rosters, 3, &messageKey));
    EXPECT_EQ(messageKey, kRosterTooLargeKey);
    EXPECT_EQ(ws.rosterCount, kMaxRosterRows) << "the roster stays as it was";
}

TEST_F(RosterCommandsTest, AVanishedFileKeepsTheRosterShownAndItsEntry) {
    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 1));
    rosters.entries.push_back("gone.txt");
    std::string messageKey;
    // gone.txt is listed but has no file, so the choice fails with the unreadable key. The two-row
    // roster and selection 1 remain.
    EXPECT_FALSE(ChooseRoster(ws, ctx, rosters, 2, &messageKey));
    EXPECT_EQ(messageKey, kRosterUnreadableKey);
    EXPECT_EQ(ws.rosterCount, 2);
    EXPECT_EQ(rosters.selected, 1) << "a save must not write this roster under the vanished file's name";
    // Index 7 is past the list and returns false.
    EXPECT_FALSE(ChooseRoster(ws, ctx, rosters, 7));
}

TEST_F(RosterCommandsTest, SaveWithBlankDocumentSavesAsAndReadsTheNewFileBack) {
    SetRow(1, " 9 ", "Cy");
    ws.rosterChanged = true;
    // The blanks are trimmed and lowercase ".txt" is appended. The cell " 9 " comes back as "9"
    // because the roster is read back from the saved file.
    host.texts = {std::string(" class b ")};
    EXPECT_EQ(SaveRoster(ws, ctx, rosters, host), kFileSavedKey);
    EXPECT_EQ(rosters.SelectedEntry(), "class b.txt");
    EXPECT_EQ(ws.roster.Cell(1, kRosterNo), "9");  // read back from the file
    EXPECT_FALSE(ws.rosterChanged);
}

TEST_F(RosterCommandsTest, SaveWritesTheSelectedFile) {
    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 1));
    SetRow(3, "3", "Di");
    ws.rosterChanged = true;
    // Saving over the already selected file asks no question.
    EXPECT_EQ(SaveRoster(ws, ctx, rosters, host), kFileSavedKey);
    EXPECT_NE(ReadBytes(folder / "ClassA.TXT").find("\"3\",\"Di\""), std::string::npos);
    EXPECT_FALSE(ws.rosterChanged);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(RosterCommandsTest, SaveAsAnExistingNameAsksBeforeReplacingIt) {
    SetRow(1, "5", "Ed");
    // "classa" matches ClassA.TXT whatever the case. Answering no leaves Ann in the file, and
    // answering yes writes Ed into the stored name; each call asks once, so two questions are
    // asked in all.
    host.texts = {std::string("classa")};
    host.answers = {false};
    EXPECT_EQ(SaveRosterAs(ws, ctx, rosters, host), "");
    EXPECT_NE(ReadBytes(folder / "ClassA.TXT").find("Ann"), std::string::npos);

    host.texts = {std::string("classa")};
    host.answers = {true};
    EXPECT_EQ(SaveRosterAs(ws, ctx, rosters, host), kFileSavedKey);
    EXPECT_NE(ReadBytes(folder / "ClassA.TXT").find("Ed"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "classa.txt"));  // the stored file, not a second one
    EXPECT_EQ(rosters.entries.size(), 2u);
    EXPECT_EQ(host.questions.size(), 2u);
}

TEST_F(RosterCommandsTest, SaveAsRefusesBadNamesAndReportsAFailedWrite) {
    for (const char* name : {"a.b", "x\\y", "c:d", "e/f"}) {
        host.texts = {std::string(name)};
        EXPECT_EQ(SaveRosterAs(ws, ctx, rosters, host), kBadFileNameKey) << name;
    }
    // No text means the name dialog was cancelled, which gives "" and writes nothing.
    host.texts = {std::nullopt};
    EXPECT_EQ(SaveRosterAs(ws, ctx, rosters, host), "");

    fs::remove_all(folder);
    // A regular file in the folder's place makes the write fail. The key is kSaveFailedKey,
    // rosterChanged stays set and no entry is added.
    WriteBytes(folder, "a file where the folder should be");
    ws.rosterChanged = true;
    host.texts = {std::string("new")};
    EXPECT_EQ(SaveRosterAs(ws, ctx, rosters, host), kSaveFailedKey);
    EXPECT_TRUE(ws.rosterChanged);
    EXPECT_EQ(rosters.entries.size(), 2u);
}

TEST_F(RosterCommandsTest, DeleteAsksRemovesTheFileAndChoosesTheBlankDocument) {
    // With the blank document selected, delete does nothing and asks nothing.
    EXPECT_EQ(DeleteRoster(ws, ctx, rosters, host), "");  // "Blank document" selected
    EXPECT_TRUE(host.questions.empty());

    ASSERT_TRUE(ChooseRoster(ws, ctx, rosters, 1));
    host.answers = {false};
    EXPECT_EQ(DeleteRoster(ws, ctx, rosters, host), "");
    EXPECT_TRUE(fs::exists(folder / "ClassA.TXT"));

    host.answers = {true};
    EXPECT_EQ(DeleteRoster(ws, ctx, rosters, host), "");
    EXPECT_FALSE(fs::exists(folder / "ClassA.TXT"));
    EXPECT_EQ(rosters.entries, std::vector<std::string>{std::string(kBlankDocument)});
    EXPECT_EQ(rosters.selected, 0);
    EXPECT_EQ(ws.rosterCount, 0);
    // Only the blank document is left, so delete is refused with kLastEntryKey.
    EXPECT_EQ(DeleteRoster(ws, ctx, rosters, host), kLastEntryKey);
}

}  // namespace
}  // namespace veltora
