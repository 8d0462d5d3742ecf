/*
 * Checks the roster file reader and writer through three helpers: SetRoster fills a Workspace with
 * four-column rows, RosterRows reads them back, and ReadRosterBytes writes raw bytes to a
 * temporary file and reads them in. Most tests compare rows as strings. Others check the byte
 * layout on disk, which encodings and line ends are accepted, the row and size limits, and what a
 * load clears or keeps. They also check that a failed read or write leaves the workspace or the
 * old file as it was.
 */
#include "files/roster_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/encoding.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

using test::ReadBytes;
using test::TempHome;
using test::WriteBytes;

using Rows = std::vector<std::vector<std::string>>;

// Only rows 1 to rosterCount are read, so cells past the count are ignored even when they hold
// text.
Rows RosterRows(const Workspace& ws) {
    Rows rows;
    for (int r = 1; r <= ws.rosterCount; ++r) {
        rows.push_back({ws.roster.Cell(r, kRosterNo), ws.roster.Cell(r, kRosterName), ws.roster.Cell(r, kRosterExtra),
                        ws.roster.Cell(r, kRosterFourth)});
    }
    return rows;
}

void SetRoster(Workspace& ws, const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Columns are set by number 1 to 4 here but read back through the kRoster names in
        // RosterRows.
        for (int c = 0; c < 4; ++c) ws.roster.SetCell(static_cast<int>(i) + 1, c + 1, rows[i][static_cast<std::size_t>(c)]);
    }
    // The count is what makes the rows visible to the reader and writer; cells alone are not
    // enough.
    ws.rosterCount = static_cast<std::int16_t>(rows.size());
}

Rows ReadRosterBytes(const std::string& bytes) {
    TempHome home(false);
    WriteBytes(home / "r.txt", bytes);
    Workspace ws;
    // Every read through this helper must succeed and leave resultCount equal to rosterCount, so
    // each case checks both.
    EXPECT_TRUE(ReadRoster(ws, home / "r.txt"));
    EXPECT_EQ(ws.resultCount, ws.rosterCount);
    return RosterRows(ws);
}

TEST(RosterFile, WrittenAndReadBackGivesTheSameRowsWithTrimmedNumbers) {
    TempHome home(false);
    Workspace written;
    // The rows test trimming ("  1001 "), a comma inside a field ("Lee, Ann"), empty fields, a
    // negative decimal and non-ASCII text.
    SetRoster(written, {{"  1001 ", "张三", "5", "x"}, {"1002", "Lee, Ann", "", ""}, {"1003", "王小明", "-2.5", "四"}});
    ASSERT_TRUE(WriteRoster(written, home / "class.txt"));

    // GBK on disk, CR LF line ends, every field quoted.
    const std::string bytes = ReadBytes(home / "class.txt");
    // The expected first record: the number written trimmed, every field in double quotes, the
    // name in its GBK bytes, and CR LF at the end.
    const std::string firstLine = "\"1001\",\"\xD5\xC5\xC8\xFD\",\"5\",\"x\"\r\n";
    EXPECT_EQ(bytes.substr(0, firstLine.size()), firstLine);

    Workspace read;
    ASSERT_TRUE(ReadRoster(read, home / "class.txt"));
    // "Lee, Ann" comes back whole, so the quotes keep the comma from splitting the field.
    EXPECT_EQ(RosterRows(read), (Rows{{"1001", "张三", "5", "x"}, {"1002", "Lee, Ann", "", ""}, {"1003", "王小明", "-2.5", "四"}}));
    EXPECT_EQ(read.rosterCount, 3);
    EXPECT_EQ(read.resultCount, 3);
}

TEST(RosterFile, HandMadeFilesRead) {
    // Unquoted fields are trimmed (" Zhang " becomes "Zhang"), and trailing empty fields read as
    // "".
    EXPECT_EQ(ReadRosterBytes("1001, Zhang ,3,\r\n1002,Li,,\r\n"), (Rows{{"1001", "Zhang", "3", ""}, {"1002", "Li", "", ""}}));
    // The last record lacks its fourth field.
    EXPECT_EQ(ReadRosterBytes("\"1\",\"A\",\"\",\"\"\r\n\"2\",\"B\",\"1\"\r\n"), (Rows{{"1", "A", "", ""}, {"2", "B", "1", ""}}));
}

TEST(RosterFile, DamagedFilesReadWithoutFailing) {
    // Truncated inside a quoted field: what is there is kept.
    EXPECT_EQ(ReadRosterBytes("\"1\",\"A\",\"\",\"\"\r\n\"2\",\"B"), (Rows{{"1", "A", "", ""}, {"2", "B", "", ""}}));
    // A stray quote only spoils its own line.
    EXPECT_EQ(ReadRosterBytes("\"1\",\"A\"\"x,\"\",\"\"\r\n\"2\",\"B\",\"\",\"\"\r\n"), (Rows{{"1", "A", "", ""}, {"2", "B", "", ""}}));
    // Invalid GBK bytes become replacement characters.
    const Rows invalid = ReadRosterBytes("\"1\",\"\x81\",\"\",\"\"\r\n");
    ASSERT_EQ(invalid.size(), 1u);
    // The invalid byte in the name comes back as a single replacement character in UTF-8, and the
    // record still counts as one row.
    EXPECT_EQ(invalid[0][1], "\xEF\xBF\xBD");
}

// The same roster as a spreadsheet saves it today: GBK, UTF-8 or UTF-8 with a byte-order
// mark, with CR LF or LF line ends.
TEST(RosterFile, GbkAndUtf8FilesWithEitherLineEndReadTheSame) {
    const std::string lf = "\"20250301\",\"张三\",\"5\",\"\"\n\"20250302\",\"王小明\",\"\",\"备注\"\n";
    std::string crlf;
    // Each '\n' becomes "\r\n", so the two texts differ only in their line ends.
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Rows expected = {{"20250301", "张三", "5", ""}, {"20250302", "王小明", "", "备注"}};
    // Two line ends times three byte forms gives six files, and all must give the same two rows.
    for (const std::string& text : {lf, crlf})
        for (const std::string& bytes : {Utf8ToGbk(text), text, std::string(kUtf8ByteOrderMark) + text})
            EXPECT_EQ(ReadRosterBytes(bytes), expected) << bytes;
}

TEST(RosterFile, RecordsBeyondTheRosterLimitAreLeftOutAndThatIsSaid) {
    TempHome home(false);
    std::string bytes;
    // Five records more than the limit, numbered from 1 so that the last kept row can be checked
    // by its number.
    for (int r = 1; r <= kMaxRosterRows + 5; ++r) bytes += "\"" + std::to_string(r) + "\",\"n\",\"\",\"\"\r\n";
    const struct {
        std::string bytes;
        bool cut;
    } cases[] = {{bytes, true}, {bytes.substr(0, bytes.find("\"10001\"")) + "\r\n\r\n", false}};
    for (const auto& [file, cut] : cases) {
        WriteBytes(home / "r.txt", file);
        Workspace ws;
        const RosterRead read = ReadRoster(ws, home / "r.txt");
        EXPECT_TRUE(read.read);
        EXPECT_EQ(read.cut, cut);
        ASSERT_EQ(ws.rosterCount, kMaxRosterRows);
        // The last kept row is record kMaxRosterRows, so records are kept in file order from the
        // first.
        EXPECT_EQ(ws.roster.Cell(kMaxRosterRows, kRosterNo), std::to_string(kMaxRosterRows));
    }
}

TEST(RosterFile, AFileTooLargeIsRefusedAndSaysSo) {
    TempHome home(false);
    WriteBytes(home / "r.txt", "\"1\",\"A\",\"\",\"\"\r\n");
    // Extends the file with zero bytes to one byte past the limit; being sparse, it takes no real
    // disk space.
    std::filesystem::resize_file(home / "r.txt", ProfileFile::kMaxFileBytes + 1);  // sparse
    Workspace ws;
    // A roster loaded beforehand shows that a refused read leaves the workspace as it was.
    SetRoster(ws, {{"9", "kept", "", ""}});
    const RosterRead read = ReadRoster(ws, home / "r.txt");
    EXPECT_FALSE(read);
    EXPECT_EQ(ProblemText(read.problem), "file too large (over 64 MiB)");
    EXPECT_EQ(RosterRows(ws), (Rows{{"9", "kept", "", ""}}));
}

TEST(RosterFile, LoadingResetsResultsAndQuestionScores) {
    TempHome home(false);
    WriteBytes(home / "r.txt", "\"1\",\"A\",\"\",\"\"\r\n");
    Workspace ws;
    ws.AppendSheet("a.jpg");
    ws.SetAnswer(1, 1, "A");
    ws.SetQuestionScore(1, 1, 2.0f);
    // Row 5 lies beyond the one-row roster about to load, so the reset must clear result rows past
    // the new count as well.
    ws.results.SetCell(5, kResName, "old");
    ASSERT_TRUE(ReadRoster(ws, home / "r.txt"));
    EXPECT_EQ(ws.QuestionScore(1, 1), 0.0f);
    EXPECT_EQ(ws.Answer(1, 1), "A");  // the marked sheets themselves stay
    EXPECT_EQ(ws.results.Cell(5, kResName), "");
}

TEST(RosterFile, MissingFileOrFolderChangesNothing) {
    TempHome home(false);
    Workspace ws;
    SetRoster(ws, {{"1", "A", "", ""}});
    // resultCount is set too, so that a failed read has more state it could wrongly change.
    ws.resultCount = 1;
    EXPECT_FALSE(ReadRoster(ws, home / "gone.txt"));
    // A folder path must fail like a missing file.
    EXPECT_FALSE(ReadRoster(ws, home.Path()));
    EXPECT_EQ(RosterRows(ws), (Rows{{"1", "A", "", ""}}));
}

TEST(RosterFile, FailedWriteKeepsTheOldFile) {
    TempHome home(false);
    WriteBytes(home / "ro" / "r.txt", "\"old\",\"\",\"\",\"\"\r\n");
    // Read and execute without write: the file can still be read, but no new file can be made in
    // or renamed into the folder.
    std::filesystem::permissions(home / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Workspace ws;
    SetRoster(ws, {{"new", "", "", ""}});
    // Permission bits do not stop root, so the old bytes are checked only when the write actually
    // failed.
    if (!WriteRoster(ws, home / "ro" / "r.txt")) {  // root may write anyway
        EXPECT_EQ(ReadBytes(home / "ro" / "r.txt"), "\"old\",\"\",\"\",\"\"\r\n");
    }
    // Write permission is restored so that the temporary home can be removed afterwards.
    std::filesystem::permissions(home / "ro", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace veltora
