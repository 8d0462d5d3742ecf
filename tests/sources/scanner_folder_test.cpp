/*
 * Tests a folder watch that reports new JPEG files, the reading of scanner settings from an ini
 * file, and the starting of a scanner program. Each parameterised case writes its starting files
 * and starts the watch. Then, for each look, it removes and adds files, calls Look, and compares
 * the sorted result with the expected names. Files present when Start runs are treated as known,
 * so each step depends on what earlier looks already reported.
 */
#include "sources/scanner_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// One look: removals are applied before additions, then Look must return exactly expectedReads, in
// any order.
struct LookStep {
    std::vector<std::string> add;
    std::vector<std::string> remove;
    std::vector<std::string> expectedReads;
};

struct WatchCase {
    // The name also becomes the test's name, so it holds only letters.
    const char* name;
    std::vector<std::string> atStart;
    std::vector<LookStep> looks;
};

class ScannerFolderWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(ScannerFolderWatchTest, ReadsOnlyNewFiles) {
    test::TempHome home(false);
    const fs::path folder = home / "scans";
    for (const std::string& name : GetParam().atStart) test::WriteBytes(folder / name, "x");
    ScannerFolderWatch watch(folder);
    // Start runs after the starting files exist, so they are known before the first look.
    watch.Start();
    int lookNumber = 0;
    for (const LookStep& step : GetParam().looks) {
        ++lookNumber;
        for (const std::string& name : step.remove) fs::remove(folder / name);
        for (const std::string& name : step.add) test::WriteBytes(folder / name, "x");
        std::vector<std::string> reads = watch.Look();
        // Several new files come in listing order; compare as sets of one look.
        std::sort(reads.begin(), reads.end());
        std::vector<std::string> expected = step.expectedReads;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reads, expected) << "look " << lookNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ScannerFolderWatchTest,
    ::testing::Values(
        WatchCase{"FilesPresentAtStartAreNeverRead", {"a.jpg", "b.jpg"}, {{{}, {}, {}}, {{"c.jpg"}, {}, {"c.jpg"}}}},
        // One file removed and another added between two looks: the count stays, the new
        // file is still read.
        WatchCase{"ASwappedFileIsRead", {"a.jpg"}, {{{"b.jpg"}, {"a.jpg"}, {"b.jpg"}}, {{}, {}, {}}}},
        WatchCase{"ANameInsideAKnownNameIsNew", {"11.jpg"}, {{{"1.jpg"}, {}, {"1.jpg"}}}},
        WatchCase{"AKnownNameInsideANewNameIsNew", {"1.jpg"}, {{{"11.jpg"}, {}, {"11.jpg"}}}},
        WatchCase{"LetterCaseDoesNotMakeANameNew", {"scan.jpg"}, {{{"SCAN.JPG"}, {"scan.jpg"}, {}}}},
        WatchCase{"SeveralNewFilesInOneLook", {}, {{{"s1.jpg", "s2.jpg", "s3.jpg"}, {}, {"s1.jpg", "s2.jpg", "s3.jpg"}}}},
        WatchCase{"OnlyJpegFilesCount", {}, {{{"a.bmp", "b.txt"}, {}, {}}, {{"c.JPG"}, {}, {"c.JPG"}}}},
        WatchCase{"ARemovedFileComingBackIsReadAgain", {"a.jpg", "b.jpg"}, {{{}, {"a.jpg"}, {}}, {{"a.jpg"}, {}, {"a.jpg"}}}},
        WatchCase{"AFileIsReadOnce", {}, {{{"x.jpg"}, {}, {"x.jpg"}}, {{}, {}, {}}, {{"y.jpg"}, {}, {"y.jpg"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that does not exist gives an empty look rather than an error.
TEST(ScannerFolderWatch, MissingFolderListsNothing) {
    ScannerFolderWatch watch("/nonexistent/veltora/scans");
    watch.Start();
    EXPECT_TRUE(watch.Look().empty());
}

TEST(ScannerSettings, ReadsTheIniWithDefaults) {
    test::TempHome home(false);
    // Lines end in CR LF. ProgramFile sits in section [0] and DefaultPath in [main].
    test::WriteBytes(home / "scaner.ini", "[0]\r\nProgramFile=/opt/scan/run\r\n[main]\r\nDefaultPath=/srv/scans\r\n");
    const ScannerSettings set = ReadScannerSettings(home / "scaner.ini");
    EXPECT_EQ(set.programFile, "/opt/scan/run");
    EXPECT_EQ(set.watchedFolder, fs::path("/srv/scans"));

    test::WriteBytes(home / "empty.ini", "[main]\r\nDefaultPath=\r\n");
    const ScannerSettings defaults = ReadScannerSettings(home / "empty.ini");
    EXPECT_EQ(defaults.programFile, "");
    // An empty DefaultPath and a missing file both fall back to the HOME folder, and programFile
    // stays empty.
    EXPECT_EQ(defaults.watchedFolder, fs::path(std::getenv("HOME")));
    EXPECT_EQ(ReadScannerSettings(home / "missing.ini").watchedFolder, fs::path(std::getenv("HOME")));
}

TEST(StartScannerProgram, StartsOnlyAnExistingProgram) {
    test::TempHome home(false);
    EXPECT_FALSE(StartScannerProgram(""));
    EXPECT_FALSE(StartScannerProgram((home / "missing").string()));
    const fs::path script = home / "scan.sh";
    test::WriteBytes(script, "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    // owner_all makes the script executable, which starting it by its path needs.
    fs::permissions(script, fs::perms::owner_all);
    EXPECT_TRUE(StartScannerProgram(script.string()));
    // The program runs on its own, so the marker file is polled for up to 200 × 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !fs::exists(home / "started"); ++i) usleep(10000);
    EXPECT_TRUE(fs::exists(home / "started"));
}

}  // namespace
}  // namespace veltora
