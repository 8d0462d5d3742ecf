/*
 * Checks CopyShippedFiles, which brings the installed contents into a user's folder and returns a
 * list of problems that is empty on success. The fixture puts the shipped side at
 * root/share/veltora and the user side at root/user. Ship writes files on the shipped side and
 * Copy runs one start's copy. The tests call Copy more than once to see what a later start adds,
 * renews or keeps.
 */
#include "app/shipped_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

class ShippedFiles : public ::testing::Test {
protected:
    test::TempHome root{false};
    const fs::path shipped = root / "share" / "veltora";
    const fs::path user = root / "user";

    void Ship(const std::map<std::string, std::string>& files) {
        for (const auto& [name, content] : files) test::WriteBytes(shipped / name, content);
    }
    std::vector<std::string> Copy() { return CopyShippedFiles(shipped, user); }
};

TEST_F(ShippedFiles, FirstStartCopiesFoldersAndDataButNoExecutables) {
    // The owner-executable file stands for the program itself and must not be copied, while the
    // empty Bmp folder must be.
    Ship({{"Language.txt", "[info]"}, {"DaTiKa/A.DTK", "a"}, {"veltora", "\x7f" "ELF"}});
    fs::create_directories(shipped / "Bmp");
    fs::permissions(shipped / "veltora", fs::perms::owner_exec, fs::perm_options::add);
    fs::permissions(shipped / "Language.txt", fs::perms::owner_read);  // installed read-only

    EXPECT_TRUE(Copy().empty());
    EXPECT_EQ(test::ReadBytes(user / "Language.txt"), "[info]");
    EXPECT_EQ(test::ReadBytes(user / "DaTiKa" / "A.DTK"), "a");
    EXPECT_TRUE(fs::is_directory(user / "Bmp"));
    EXPECT_FALSE(fs::exists(user / "veltora"));
    // A read-only shipped file arrives writable for its owner.
    EXPECT_NE(fs::status(user / "Language.txt").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ShippedFiles, UpgradeAddsAndRenewsOnlyWhatTheUserLeftAlone) {
    Ship({{"changed.txt", "1"}, {"removed.txt", "1"}, {"unchanged.txt", "1"}});
    ASSERT_TRUE(Copy().empty());
    // Between the two versions the user edits one file, deletes one and adds one.
    test::WriteBytes(user / "changed.txt", "mine");
    fs::remove(user / "removed.txt");
    test::WriteBytes(user / "own.txt", "mine");

    // The second version changes every shipped file and adds new.txt; only files the user left as
    // shipped may take the new content.
    Ship({{"changed.txt", "2"}, {"removed.txt", "2"}, {"unchanged.txt", "2"}, {"new.txt", "2"}});
    for (int start = 1; start <= 2; ++start) {  // a second start changes nothing more
        EXPECT_TRUE(Copy().empty());
        const struct {
            const char* name;
            const char* content;  // nullptr: absent
        } expected[] = {
            {"changed.txt", "mine"}, {"removed.txt", nullptr}, {"unchanged.txt", "2"},
            {"new.txt", "2"},        {"own.txt", "mine"},
        };
        for (const auto& e : expected) {
            if (e.content == nullptr) {
                EXPECT_FALSE(fs::exists(user / e.name)) << e.name;
            } else {
                EXPECT_EQ(test::ReadBytes(user / e.name), e.content) << e.name << ", start " << start;
            }
        }
    }
}

TEST_F(ShippedFiles, AFolderCopiedByHandIsMatchedWithoutRegardToCase) {
    // An older folder moved over by hand: its spelling stays, its own papers are kept, and
    // a file equal to the shipped one counts as shipped from then on.
    test::WriteBytes(user / "datika" / "A.DTK", "a");
    test::WriteBytes(user / "shijuan" / "P.CHO", "mine");
    Ship({{"DaTiKa/A.DTK", "a"}, {"DaTiKa/B.DTK", "b"}, {"ShiJuan/P.CHO", "sample"}});
    ASSERT_TRUE(Copy().empty());
    // No second folder in the shipped spelling appears beside the user's lower-case one.
    EXPECT_FALSE(fs::exists(user / "DaTiKa"));
    EXPECT_FALSE(fs::exists(user / "ShiJuan"));
    EXPECT_EQ(test::ReadBytes(user / "datika" / "B.DTK"), "b");
    EXPECT_EQ(test::ReadBytes(user / "shijuan" / "P.CHO"), "mine");

    Ship({{"DaTiKa/A.DTK", "a2"}, {"ShiJuan/P.CHO", "sample2"}});
    ASSERT_TRUE(Copy().empty());
    // A.DTK was equal to the shipped file at the first copy, so it is now renewed; P.CHO differed,
    // so it stays as the user's.
    EXPECT_EQ(test::ReadBytes(user / "datika" / "A.DTK"), "a2");
    EXPECT_EQ(test::ReadBytes(user / "shijuan" / "P.CHO"), "mine");
}

TEST_F(ShippedFiles, MissingShippedContentsAreReportedAndTheFolderStillMade) {
    // With nothing shipped at all, a single problem names the shipped path.
    const std::vector<std::string> problems = Copy();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(shipped.string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(user));
}

}  // namespace
}  // namespace veltora
