// Reading the files a scanner's program drops into the watched folder: a file still being
// written is tried again, a file that never completes is recorded as not recognisable.
#include <gtest/gtest.h>

#include "marking_host.h"
#include "recognition/image_file.h"
#include "support/temp_home.h"
#include "workflow/marking_keys.h"
#include "workflow/scanner_folder_reading.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;
using Step = ScannerFolderReading::Step;

class ScannerFolderReadingTest : public test::MarkingFixture {
protected:
    fs::path folder = home / "scans";
    ScannerFolderReading reading{folder};

    void SetUp() override {
        fs::create_directories(folder);
        reading.Start();
    }
};

TEST_F(ScannerFolderReadingTest, AHalfWrittenFileIsTriedAgainAndReadOnceComplete) {
    const std::vector<std::uint8_t> bmp = EncodeBmp(Raster(40, 30));
    test::WriteBytes(folder / "page.jpg", std::string(bmp.begin(), bmp.begin() + 30));
    reading.Look();
    ASSERT_TRUE(reading.FilesWaiting());
    EXPECT_EQ(reading.ReadNext(ws, state, ctx, host), Step::TryAgainLater);
    EXPECT_EQ(reading.ReadNext(ws, state, ctx, host), Step::TryAgainLater);
    EXPECT_EQ(ws.MarkCount(), 0);

    test::WriteBytes(folder / "page.jpg", std::string(bmp.begin(), bmp.end()));
    reading.Look();  // the file is known now: it waits once, not twice
    EXPECT_EQ(reading.ReadNext(ws, state, ctx, host), Step::Marked);
    EXPECT_FALSE(reading.FilesWaiting());
    EXPECT_EQ(reading.ReadNext(ws, state, ctx, host), Step::Idle);
    ASSERT_EQ(ws.MarkCount(), 1);
    EXPECT_EQ(fs::path(ws.Rec(1, kRecImage)), folder / "page.jpg");
    EXPECT_FALSE(host.lastImageEmpty);
}

TEST_F(ScannerFolderReadingTest, AFileThatNeverCompletesIsRecordedAfterTwentyRetries) {
    test::WriteBytes(folder / "broken.jpg", "\xFF\xD8\xFF");
    reading.Look();
    for (int retry = 1; retry <= kScannerLoadRetries; ++retry)
        ASSERT_EQ(reading.ReadNext(ws, state, ctx, host), Step::TryAgainLater) << retry;
    EXPECT_EQ(reading.ReadNext(ws, state, ctx, host), Step::Marked);
    ASSERT_EQ(ws.MarkCount(), 1);
    EXPECT_EQ(ws.Rec(1, kRecStatus), Text(kStatusUnreadableKey));
    EXPECT_EQ(host.messages, (std::vector<std::string>{Text(kCheckSheetKey)}));
    EXPECT_TRUE(host.lastImageEmpty);
}

}  // namespace
}  // namespace veltora
