/*
 * Tests the INI-style profile reader and writer through ProfileFile and through the free
 * ReadProfile and WriteProfile functions, each test working on a file in a fresh temporary home.
 * The reading tests cover section and key lookup, values cut at 255 bytes, GBK and UTF-8 input,
 * and damaged files. The writing tests cover creating and changing keys while keeping every other
 * line, refusing names that cannot be stored, and leaving the file as it was when a write fails.
 */
#include "app/profile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>

#include "app/encoding.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

class Profile : public ::testing::Test {
protected:
    test::TempHome home{false};
    // Only a path: the fixture does not create the file, so each test writes it or tests its
    // absence.
    const fs::path file = home / "test.ini";
};

TEST_F(Profile, ReadsByTheLookupRules) {
    WriteBytes(file,
               "X=before any section\r\n"
               "[MAIN]\r\n"
               "X=1\r\n"
               "  Spaced  \t=  \"abc\"  \r\n"
               "single='q'\r\n"
               "mismatched=\"q'\r\n"
               "lone=\"\r\n"
               "inner=a \"b\" c\r\n"
               "equals=a=b\r\n"
               "empty=\r\n"
               "x=second of the same key\r\n"
               "no equals sign\r\n"
               "[ other ]\r\n"
               "X=2\r\n"
               "[main]\r\n"
               "X=second section of the same name\r\n"
               "Y=only in the second section\r\n"
               "[unclosed\r\n"
               "Z=3");
    // Sections and keys match without case and without surrounding blanks. Matching outer quotes
    // of one kind are stripped, while mismatched or lone ones are kept. Only the first section of
    // a name and the first key of a name are found. An unclosed section header still opens a
    // section.
    const struct {
        std::string_view section, key, value;
    } cases[] = {
        {"Main", "X", "1"},          {"main", "x", "1"},        {"MAIN", "spaced", "abc"},
        {"Main", "single", "q"},     {"Main", "mismatched", "\"q'"}, {"Main", "lone", "\""},
        {"Main", "inner", "a \"b\" c"}, {"Main", "equals", "a=b"}, {"Main", "empty", ""},
        {"Main", "no equals sign", ""}, {"other", "X", "2"},    {" Other ", " x ", "2"},
        {"Main", "Y", ""},           {"unclosed", "Z", "3"},    {"Main", "missing", ""},
        {"missing", "X", ""},
    };
    // One table checks both the loaded ProfileFile and the one-shot ReadProfile, so both keep the
    // same rules.
    const ProfileFile profile(file);
    for (const auto& c : cases) {
        EXPECT_EQ(profile.Read(c.section, c.key), c.value) << c.section << '/' << c.key;
        EXPECT_EQ(ReadProfile(c.section, c.key, file), c.value) << c.section << '/' << c.key;
    }
}

TEST_F(Profile, MissingFileReadsEmpty) {
    EXPECT_EQ(ReadProfile("main", "x", home / "missing.ini"), "");
    // A folder path reads empty instead of failing.
    EXPECT_EQ(ReadProfile("main", "x", home.Path()), "");  // a folder is no profile
}

TEST_F(Profile, ReadsTheFileOnlyOnce) {
    WriteBytes(file, "[a]\r\nk=v\r\n");
    const ProfileFile profile(file);
    // Deleting the file after loading shows that Read answers from memory.
    fs::remove(file);
    EXPECT_EQ(profile.Read("A", "K"), "v");
}

TEST_F(Profile, ValuesAreCutAfter255Bytes) {
    const std::string ascii(300, 'v');
    WriteBytes(file, "[s]\r\nk=" + ascii + "\r\nq=\"" + ascii + "\"\r\n");
    EXPECT_EQ(ReadProfile("s", "k", file), ascii.substr(0, 255));
    EXPECT_EQ(ReadProfile("s", "q", file), ascii.substr(0, 255));  // quotes go first

    // 150 two-byte characters: the 255th byte is the first half of the 128th character,
    // which is dropped with it rather than decoded into garbage.
    std::string chinese;
    for (int i = 0; i < 150; ++i) chinese += "\xBF\xBC";
    WriteBytes(file, "[s]\r\neven=" + chinese + "\r\nodd=a" + chinese + "\r\n");
    std::string expected;
    // 127 characters are 254 bytes, so the half character at byte 255 is dropped. With a leading
    // 'a', the 255 bytes end exactly after character 127.
    for (int i = 0; i < 127; ++i) expected += "考";
    EXPECT_EQ(ReadProfile("s", "even", file), expected);
    EXPECT_EQ(ReadProfile("s", "odd", file), "a" + expected);
}

TEST_F(Profile, GbkNamesAreComparedCharacterByCharacter) {
    // The second bytes 0x41 'A' / 0x61 'a' and 0x5D ']' belong to the characters, so
    // they neither fold to lower case nor close the section name.
    WriteBytes(file, "[\x81\x5D]\r\n\x81\x41=upper\r\n\xD6\xD0\xCE\xC4=\xD6\xD0\r\n");
    EXPECT_EQ(ReadProfile(GbkToUtf8("\x81\x5D"), GbkToUtf8("\x81\x41"), file), "upper");
    EXPECT_EQ(ReadProfile(GbkToUtf8("\x81\x5D"), GbkToUtf8("\x81\x61"), file), "");
    // A key written in GBK is found by its UTF-8 name, and the value comes back in UTF-8.
    EXPECT_EQ(ReadProfile(GbkToUtf8("\x81\x5D"), "中文", file), "中");
}

TEST_F(Profile, DamagedFilesNeverFail) {
    std::string garbage;
    // The fixed seed gives the same garbage on every run.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) garbage.push_back(static_cast<char>(random()));
    const struct {
        std::string_view name;
        std::string bytes;
        std::string value;  // of [s] k
    } cases[] = {
        {"binary garbage", garbage + "\n[s]\nk=v", "v"},
        {"invalid GBK", "[s]\r\nk=a\xFF\x80z\r\n", "a\xEF\xBF\xBD\xE2\x82\xACz"},
        {"no line end", "[s]\r\nk=last", "last"},
        {"LF only", "[s]\nk=lf\n", "lf"},
        {"doubled CR", "[s]\r\r\nk=cr\r\r\n", "cr"},
        {"NUL in value", std::string("[s]\r\nk=ab\0cd\r\n", 13), "ab"},
        {"10 MB line", "[s]\r\nk=" + std::string(10'000'000, 'x') + "\r\n", std::string(255, 'x')},
    };
    // Each damaged file must give its value, accept a new key and still give the old value
    // afterwards.
    for (const auto& c : cases) {
        WriteBytes(file, c.bytes);
        EXPECT_EQ(ReadProfile("s", "k", file), c.value) << c.name;
        EXPECT_TRUE(WriteProfile("s", "new", "n", file)) << c.name;
        EXPECT_EQ(ReadProfile("s", "new", file), "n") << c.name;
        EXPECT_EQ(ReadProfile("s", "k", file), c.value) << c.name;
    }
}

TEST_F(Profile, WritingCreatesTheFileSectionAndKey) {
    EXPECT_TRUE(WriteProfile("Main", "X", "1", file));
    // A new file gets the section and key spelt as given, with CRLF line ends.
    EXPECT_EQ(ReadBytes(file), "[Main]\r\nX=1\r\n");
    EXPECT_EQ(ReadProfile("main", "x", file), "1");
}

TEST_F(Profile, WritingKeepsEveryOtherLine) {
    WriteBytes(file,
               "; settings\n"
               "[USER]\r\n"
               "  Paper = 3\r\n"
               "Roster=1\r\n"
               "\r\n"
               "[admin]\r\n"
               "pwd=\r\n"
               "paper=untouched");
    ASSERT_TRUE(WriteProfile("user", "PAPER", "4", file));
    ASSERT_TRUE(WriteProfile("User", "ZIDONGBAOFEN", "1", file));
    ASSERT_TRUE(WriteProfile("FrmToWORD", "Table", "2", file));
    // In the expected text, LF ends become CRLF. The matched key keeps its spelling and the blanks
    // before '=', while the value after '=' is replaced. A new key goes after the last key of its
    // section, before the blank line. A new section goes at the end, and the last line gains a
    // line end.
    EXPECT_EQ(ReadBytes(file),
              "; settings\r\n"
              "[USER]\r\n"
              "  Paper =4\r\n"
              "Roster=1\r\n"
              "ZIDONGBAOFEN=1\r\n"
              "\r\n"
              "[admin]\r\n"
              "pwd=\r\n"
              "paper=untouched\r\n"
              "[FrmToWORD]\r\n"
              "Table=2\r\n");
}

TEST_F(Profile, WritingChangesOnlyTheFirstMatch) {
    WriteBytes(file, "[s]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\n");
    ASSERT_TRUE(WriteProfile("S", "K", "9", file));
    // [s] and [S] both match "S", but only the first key of the first matching section is written.
    EXPECT_EQ(ReadBytes(file), "[s]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\n");
}

TEST_F(Profile, ChineseTextIsStoredAsGbk) {
    ASSERT_TRUE(WriteProfile("考试", "名称", "期中考试 一班", file));
    EXPECT_EQ(ReadBytes(file), "[\xBF\xBC\xCA\xD4]\r\n\xC3\xFB\xB3\xC6=\xC6\xDA\xD6\xD0\xBF\xBC\xCA\xD4 \xD2\xBB\xB0\xE0\r\n");
    EXPECT_EQ(ReadProfile("考试", "名称", file), "期中考试 一班");
}

// Papers, templates and language files saved by today's editors: the same text in GBK,
// in UTF-8 and in UTF-8 with a byte-order mark, with either line end, reads the same, and
// a file written back is GBK.
TEST_F(Profile, Utf8FilesReadAsUtf8AndAreWrittenBackInGbk) {
    const std::string text = "[考试]\n名称 = 期中考试 一班\n[MAIN]\nTestTotal=3\n";
    std::string crlf;
    // Builds the CRLF copy, giving six inputs: GBK and UTF-8, each with LF or CRLF ends, and UTF-8
    // with a byte-order mark.
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& bytes : {Utf8ToGbk(crlf), Utf8ToGbk(text), crlf, text, "\xEF\xBB\xBF" + crlf,
                                     "\xEF\xBB\xBF" + text}) {
        WriteBytes(file, bytes);
        EXPECT_EQ(ReadProfile("考试", "名称", file), "期中考试 一班") << bytes;
        EXPECT_EQ(ReadProfile("main", "TestTotal", file), "3") << bytes;
        ASSERT_TRUE(WriteProfile("MAIN", "TestTotal", "4", file));
        // Whatever the input form, the rewritten file is the GBK CRLF text with only the changed
        // value, so the mark is dropped.
        EXPECT_EQ(ReadBytes(file), Utf8ToGbk(std::string(crlf).replace(crlf.find("=3"), 2, "=4")));
    }
}

TEST_F(Profile, UnstorableNamesAreRefusedAndValuesKeptOnOneLine) {
    WriteBytes(file, "[s]\r\nk=1\r\n");
    const struct {
        std::string_view section, key;
    } refused[] = {{"s", ""}, {"", "k"}, {"s", " \t"}, {"s", "a=b"}, {"s", "[k"},
                   {"s]", "k"}, {"s", "a\nb"}, {"s\rt", "k"}};
    // Refused are empty or blank-only names, '=' or '[' in a key, ']' in a section, and line ends
    // in either. None of them changes the file.
    for (const auto& r : refused) EXPECT_FALSE(WriteProfile(r.section, r.key, "v", file)) << r.key;
    EXPECT_EQ(ReadBytes(file), "[s]\r\nk=1\r\n");

    ASSERT_TRUE(WriteProfile("s", "k", "two\r\nlines", file));
    // Each line-end character in a value becomes a blank, so CRLF turns into two blanks.
    EXPECT_EQ(ReadBytes(file), "[s]\r\nk=two  lines\r\n");
}

TEST_F(Profile, ProfileFileWritesManyKeysAndSavesOnce) {
    // Loading a file that does not exist still gives an empty profile to fill.
    std::optional<ProfileFile> profile = ProfileFile::Load(file);
    ASSERT_TRUE(profile);
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(profile->Write("Q" + std::to_string(i), "Mark", std::to_string(i)));
    ASSERT_TRUE(profile->Write("q2", "mark", "5"));
    EXPECT_EQ(profile->Read("Q2", "MARK"), "5");
    // Writes stay in memory until Save. Sections come out in the order first written, and a key
    // written again under other case is updated in place.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(profile->Save(file));
    EXPECT_EQ(ReadBytes(file), "[Q1]\r\nMark=1\r\n[Q2]\r\nMark=5\r\n[Q3]\r\nMark=3\r\n");
}

TEST_F(Profile, OversizedFileIsNeverRewritten) {
    WriteBytes(file, "[s]\r\nk=1\r\n");
    fs::resize_file(file, ProfileFile::kMaxFileBytes + 1);  // sparse, so cheap
    ProfileFile::Problem problem = ProfileFile::Problem::kNone;
    EXPECT_FALSE(ProfileFile::Load(file, &problem));
    EXPECT_EQ(ProblemText(problem), "file too large (over 64 MiB)");
    // An oversized file reads empty, and a write is refused without changing its size.
    EXPECT_EQ(ReadProfile("s", "k", file), "");
    EXPECT_FALSE(WriteProfile("s", "k", "2", file));
    EXPECT_EQ(fs::file_size(file), ProfileFile::kMaxFileBytes + 1);
}

// Runs in a child process: the limit stays with it.
bool WriteWithFileSizeLimit(const fs::path& file) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The 8-byte limit is below the 10-byte file, so any rewrite fails.
    const rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    return WriteProfile("s", "k", "a value longer than the limit", file);
}

TEST_F(Profile, FailedWriteLeavesTheFileAsItWas) {
    const std::string original = "[s]\r\nk=1\r\n";
    WriteBytes(file, original);
    // A full disk, simulated by a file-size limit in a child process (works for any user).
    EXPECT_EXIT(std::_Exit(WriteWithFileSizeLimit(file) ? 1 : 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(file), original);
    // Only test.ini may remain in the home folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    // A write into a missing folder fails too.
    EXPECT_FALSE(WriteProfile("s", "k", "v", home / "missing" / "x.ini"));
}

TEST_F(Profile, ReadOnlyFolderWriteFailsAndKeepsTheFile) {
    const std::string original = "[s]\r\nk=1\r\n";
    WriteBytes(file, original);
    // Write permission is taken from the folder, not the file, so no file can be created in it.
    fs::permissions(home.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Some users, such as root, are not bound by permissions, and the test is skipped for them.
    if (access(home.Path().c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_FALSE(WriteProfile("s", "k", "2", file));
    EXPECT_EQ(ReadBytes(file), original);
}

}  // namespace
}  // namespace veltora
