// The installed program as a teacher meets it: installed into a prefix and started with an
// empty home folder, it makes its own program folder from the shipped contents and marks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shipped_files.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

struct ShellRun {
    int status = -1;
    std::string output;
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs `command` with the shell, its standard output and error collected together.
ShellRun Shell(const std::string& command, const fs::path& outputFile) {
    const int result = std::system((command + " > " + Quoted(outputFile) + " 2>&1").c_str());
    ShellRun run;
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.output = test::ReadBytes(outputFile);
    return run;
}

// The key of the shipped paper ShuXue_XiaoCe.CHO (20 questions on ShuPai20, one point
// each, scored out of 100), the answers the drawn sheet carries.
constexpr const char* kPaper = "ShuXue_XiaoCe.CHO";
constexpr const char* kAnswers = "A,A,A,C,D,B,A,A,D,A,C,B,A,C,B,B,A,D,A,C";
constexpr const char* kAnswersInCsv = "A|A|A|C|D|B|A|A|D|A|C|B|A|C|B|B|A|D|A|C";

class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<test::TempHome>(false);
        const ShellRun install = Shell(std::string(VELTORA_CMAKE) + " --install " + Quoted(VELTORA_BINARY_DIR) +
                                      " --prefix " + Quoted(Prefix()),
                                  *root_ / "install.log");
        ASSERT_EQ(install.status, 0) << install.output;
    }
    static void TearDownTestSuite() { root_.reset(); }

    static fs::path Prefix() { return *root_ / "prefix"; }
    static fs::path Home() { return *root_ / "home"; }
    static fs::path UserFolder() { return Home() / ".local" / "share" / "veltora"; }

    // An installed tool started as from the menu: only HOME says where the user's files go.
    static ShellRun Start(const std::string& tool, const std::string& arguments) {
        fs::create_directories(Home());
        return Shell("env -u VELTORA_HOME -u XDG_DATA_HOME HOME=" + Quoted(Home()) +
                         " QT_QPA_PLATFORM=offscreen " + Quoted(Prefix() / "bin" / tool) + " " + arguments,
                     *root_ / (tool + ".log"));
    }

    static std::unique_ptr<test::TempHome> root_;
};

std::unique_ptr<test::TempHome> InstalledProgram::root_;

TEST_F(InstalledProgram, PutsEveryPartWhereTheDesktopLooksForIt) {
    for (const char* part : {
             "bin/veltora", "bin/veltora-mark", "bin/veltora-sheet",
             "share/veltora/Language.txt", "share/veltora/DaTiKa/ShuPai20.DTK", "share/veltora/ShiJuan/ShuXue_XiaoCe.CHO",
             "share/veltora/sys/score1.dotx", "share/veltora/sys/0.wav", "share/veltora/help/index.html",
             "share/veltora/Bmp", "share/veltora/ChengJi", "share/veltora/veltora.png",
             "share/applications/example.veltora.Veltora.desktop", "share/metainfo/example.veltora.Veltora.metainfo.xml",
             "share/icons/hicolor/scalable/apps/veltora.svg", "share/icons/hicolor/48x48/apps/veltora.png",
             "share/doc/veltora/copyright", "share/doc/veltora/changelog.gz", "share/man/man1/veltora-mark.1.gz"}) {
        EXPECT_TRUE(fs::exists(Prefix() / part)) << part;
    }
    // Only the program folder's contents are shipped: no executables, no build leftovers.
    for (const char* absent : {"share/veltora/veltora", "share/veltora/veltora-mark", "share/veltora/samples"}) {
        EXPECT_FALSE(fs::exists(Prefix() / absent)) << absent;
    }
}

TEST_F(InstalledProgram, MarksFromTheUsersOwnFolderAndKeepsTheUsersChanges) {
    const fs::path sheet = *root_ / "sheet.png";
    const ShellRun drawn = Start("veltora-sheet", "--home " + Quoted(Prefix() / "share" / "veltora") +
                                                 " --template ShuPai20 --dpi 100 --answers " + kAnswers +
                                                 " --out " + Quoted(sheet));
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    ASSERT_FALSE(fs::exists(UserFolder()));

    const fs::path csv = *root_ / "sheets.csv";
    const std::string mark = std::string("--paper ") + kPaper + " --csv " + Quoted(csv) + " " + Quoted(sheet);
    const ShellRun first = Start("veltora-mark", mark);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(test::ReadBytes(csv).find(std::string("\" 100\",") + kAnswersInCsv), std::string::npos)
        << test::ReadBytes(csv);
    for (const auto& entry : fs::recursive_directory_iterator(Prefix() / "share" / "veltora")) {
        const fs::path relative = entry.path().lexically_relative(Prefix() / "share" / "veltora");
        EXPECT_TRUE(fs::exists(UserFolder() / relative)) << relative;
    }
    EXPECT_TRUE(fs::exists(UserFolder() / kShippedRecordName));

    // The teacher changes the key of question 1: the next start keeps the change and marks with it.
    const fs::path paper = UserFolder() / "ShiJuan" / kPaper;
    std::string changed = test::ReadBytes(paper);
    const std::size_t key = changed.find("\r\n1=A\r\n");
    ASSERT_NE(key, std::string::npos);
    changed.replace(key, 7, "\r\n1=B\r\n");
    test::WriteBytes(paper, changed);

    const ShellRun second = Start("veltora-mark", mark);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(test::ReadBytes(paper), changed);
    EXPECT_NE(test::ReadBytes(csv).find(std::string("\" 95\",") + kAnswersInCsv), std::string::npos)
        << test::ReadBytes(csv);
}

}  // namespace
}  // namespace veltora
