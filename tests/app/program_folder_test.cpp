/*
 * Checks how the program finds and reads its program folder. ResolvePath matches each component of
 * a relative path against what already exists under a base folder, without regard to case, and
 * never climbs above that base. CountFolderEntries counts the plain visible files of one folder.
 * FindProgramFolder picks the folder from the last --home option, then VELTORA_HOME, then the
 * executable's place; ProgramFolderOfExecutable and UserProgramFolder decide between that place
 * and a user folder under the XDG data home. Environment variables are changed only through
 * ScopedEnvironment, so every test leaves them as it found them.
 */
#include "app/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder as its base; paths under it are built with its /
// operator.
class ProgramFolder : public ::testing::Test {
protected:
    test::TempHome home{false};
};

TEST_F(ProgramFolder, ResolvesEveryComponentWithoutRegardToCase) {
    // The files on disk are spelt in mixed case, so most cases below can only succeed through a
    // case-blind match.
    test::WriteBytes(home / "DaTiKa" / "Card40.DTK", "");
    test::WriteBytes(home / "sys" / "reg.cho", "");
    fs::create_directories(home / "ShiJuan");
    // Worked case: "datika/../SYS/reg.cho" drops DaTiKa at "..", then matches SYS to sys.
    // "../../etc/passwd" stays at the base at each "..", and since etc has no match it is kept as
    // written. Backslashes also count as separators.
    const struct {
        std::string_view relative;
        fs::path resolved;
    } cases[] = {
        {"datika/CARD40.dtk", "DaTiKa/Card40.DTK"},
        {"\\DATIKA\\card40.DTK", "DaTiKa/Card40.DTK"},
        {"SYS/Reg.Cho", "sys/reg.cho"},
        {"shijuan/New Paper.CHO", "ShiJuan/New Paper.CHO"},   // a file still to be created
        {"Missing/DATIKA/x", "Missing/DATIKA/x"},             // nothing matches below a miss
        {"./datika//card40.dtk", "DaTiKa/Card40.DTK"},
        {"datika/../SYS/reg.cho", "sys/reg.cho"},
        {"../../etc/passwd", "etc/passwd"},                   // never above the base
        {"/etc/passwd", "etc/passwd"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // An empty expected result is compared with the base itself, because home / "" would add a
        // trailing separator.
        EXPECT_EQ(ResolvePath(home.Path(), c.relative), c.resolved.empty() ? home.Path() : home / c.resolved)
            << c.relative;
    }
}

// Three folders that differ only in case; this needs a case-sensitive file system.
TEST_F(ProgramFolder, PrefersTheExactSpellingAmongSeveralMatches) {
    fs::create_directories(home / "bmp");
    fs::create_directories(home / "Bmp");
    fs::create_directories(home / "BMP");
    EXPECT_EQ(ResolvePath(home.Path(), "Bmp"), home / "Bmp");
    // "BMP" sorts before "Bmp" and "bmp" because upper-case letters come before lower-case ones in
    // byte order.
    EXPECT_EQ(ResolvePath(home.Path(), "bMp"), home / "BMP");  // the first in name order
}

TEST_F(ProgramFolder, CountsOrdinaryVisibleFilesOnly) {
    const fs::path folder = home / "Bmp";
    // Only these three plain files count; the hidden file, the subfolder holding a file and the
    // empty folder do not.
    for (const char* name : {"1.jpg", "2.JPG", "3.bmp"}) test::WriteBytes(folder / name, "x");
    test::WriteBytes(folder / ".hidden", "x");
    test::WriteBytes(folder / "sub" / "inner.jpg", "x");
    fs::create_directories(folder / "empty");
    // A trailing slash or backslash on the folder's path gives the same count.
    for (const std::string& written : {folder.string(), folder.string() + "/", folder.string() + "\\"}) {
        EXPECT_EQ(CountFolderEntries(written), 3) << written;
    }
    // A folder that does not exist counts as 0, not as nothing.
    EXPECT_EQ(CountFolderEntries(home / "missing"), 0);
    EXPECT_EQ(CountFolderEntries(home / "Bmp" / "1.jpg"), 0);  // a file is no folder
}

TEST_F(ProgramFolder, CountBeyondTheDataModelIsNothing) {
    const fs::path folder = home / "many";
    fs::create_directories(folder);
    // 32767 files still give a number; one more file makes the result nullopt.
    for (int i = 0; i < 32767; ++i) test::WriteBytes(folder / std::to_string(i), "");
    EXPECT_EQ(CountFolderEntries(folder), 32767);
    test::WriteBytes(folder / "one more", "");
    EXPECT_EQ(CountFolderEntries(folder), std::nullopt);
}

// Sets (or with nullptr unsets) an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old value is copied into a string, because the pointer from getenv may not stay valid
    // once setenv runs.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* saved = std::getenv(name)) saved_ = saved;
        Set(value);
    }
    // Puts the value saved at construction back, or removes the variable if it was unset before.
    ~ScopedEnvironment() { Set(saved_ ? saved_->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    // Set is const, so a test can change the variable through a const object; the destructor still
    // restores the original value.
    void Set(const char* value) const { value ? setenv(name_, value, 1) : unsetenv(name_); }

private:
    // Points at the caller's string, which must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(FindProgramFolder, CommandLineThenEnvironmentThenExecutable) {
    const test::TempHome data{false};
    const ScopedEnvironment xdg("XDG_DATA_HOME", data.Path().c_str());
    // VELTORA_HOME is unset first, so the first lookup depends only on the arguments and the
    // executable's folder.
    const ScopedEnvironment veltoraHome("VELTORA_HOME", nullptr);
    // The test runs from a folder without a program folder's contents, as an installed
    // program does, so it is given the user's program folder.
    const char* plain[] = {"veltora", "--verbose"};
    EXPECT_EQ(FindProgramFolder(2, plain), data / "veltora");

    // The trailing slash of the variable's value is dropped from the result.
    veltoraHome.Set("/opt/from-env/");
    EXPECT_EQ(FindProgramFolder(2, plain), "/opt/from-env");

    // Only a --home option with a folder, placed before "--", overrides the variable; a relative
    // folder is made absolute against the current directory.
    const struct {
        std::vector<const char*> arguments;
        fs::path folder;
    } cases[] = {
        {{"veltora", "--home", "/opt/a"}, "/opt/a"},
        {{"veltora", "--home=/opt/b/"}, "/opt/b"},
        {{"veltora", "--home=/opt/a", "--home", "/opt/c"}, "/opt/c"},  // the last one counts
        {{"veltora", "--home"}, "/opt/from-env"},                     // no folder given
        {{"veltora", "--home="}, "/opt/from-env"},
        {{"veltora", "--homely"}, "/opt/from-env"},
        {{"veltora", "--", "--home=/opt/d"}, "/opt/from-env"},        // an operand, not an option
        {{"veltora", "--home", "relative"}, fs::current_path() / "relative"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindProgramFolder(static_cast<int>(c.arguments.size()), c.arguments.data()), c.folder)
            << c.arguments.back();
    }
}

// A folder that holds the language file (named here in a different case) is used in place: nothing
// is reported and no user folder is made.
TEST(FindProgramFolder, AWritableProgramFolderIsUsedWhereItIs) {
    const test::TempHome folder{false};
    const test::TempHome data{false};
    const ScopedEnvironment xdg("XDG_DATA_HOME", data.Path().c_str());
    test::WriteBytes(folder / "language.TXT", "[info]");
    std::vector<std::string> problems;
    EXPECT_EQ(ProgramFolderOfExecutable(folder.Path(), problems), folder.Path());
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(fs::exists(data / "veltora"));
}

// An executable in prefix/bin with its contents in prefix/share/veltora gets the user folder under
// the data home, filled with a copy of those contents.
TEST(FindProgramFolder, AnInstalledProgramGetsAUserFolderFromTheSharedContents) {
    const test::TempHome prefix{false};
    const test::TempHome data{false};
    const ScopedEnvironment xdg("XDG_DATA_HOME", data.Path().c_str());
    test::WriteBytes(prefix / "bin" / "veltora", "");
    test::WriteBytes(prefix / "share" / "veltora" / "Language.txt", "[info]");
    std::vector<std::string> problems;
    EXPECT_EQ(ProgramFolderOfExecutable(prefix / "bin", problems), data / "veltora");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(test::ReadBytes(data / "veltora" / "Language.txt"), "[info]");
}

TEST(FindProgramFolder, UserFolderFollowsTheDataHomeConvention) {
    // HOME is fixed so that the fallback path is known.
    const ScopedEnvironment home("HOME", "/home/teacher");
    const ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    const struct {
        const char* dataHome;
        fs::path folder;
    } cases[] = {
        {nullptr, "/home/teacher/.local/share/veltora"},
        {"", "/home/teacher/.local/share/veltora"},
        {"relative/data", "/home/teacher/.local/share/veltora"},  // only an absolute one counts
        {"/srv/data/", "/srv/data/veltora"},
    };
    for (const auto& c : cases) {
        // The data home is set once for each case; an unset, empty or relative value falls back to
        // HOME/.local/share, and an absolute value loses its trailing slash.
        xdg.Set(c.dataHome);
        EXPECT_EQ(UserProgramFolder(), c.folder) << (c.dataHome ? c.dataHome : "unset");
    }
}

}  // namespace
}  // namespace veltora
