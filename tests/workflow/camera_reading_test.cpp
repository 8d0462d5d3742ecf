// Reading a camera frame: the frame kept under the run's name (a bitmap when no JPEG writer
// works), a frame not recognised leaving no trace, and undo.
#include "workflow/camera_reading.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "marking_host.h"
#include "recognition/image_file.h"
#include "recognition/synthetic_sheet.h"
#include "scoring/scoring_fixtures.h"
#include "support/temp_home.h"
#include "workflow/marking_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Uses the recognition tests' template with sixty questions worth one point each for A. The drawn
// sheet answers 1 throughout.
class CameraReading : public test::MarkingFixture {
protected:
    CameraReading() {
        ws.templ = test::SampleTemplate();
        for (int q = 1; q <= 60; ++q) test::AddQuestion(ws.paper, "A", 1, 1);
    }
    static Raster Sheet() {
        static const std::vector<int> answers(60, 1);
        return test::DrawSheet(test::SampleSheet(test::SampleTemplate(), {3, 0, 7, 1, 9, 5}, answers, 100));
    }

    // With run 123 and command 4, the expected names below are 2304 followed by the four-digit
    // entry number, 0001 and then 0002.
    AcquisitionRun run{123, 4};
};

TEST_F(CameraReading, ARecognisedFrameIsKeptUnderItsRunNameAndListed) {
    // A writer that always throws, standing for an encoder that cannot write.
    const auto broken = [](const Raster&, const fs::path&, int) { throw std::runtime_error("no encoder"); };
    struct Case {
        FrameWriters writers;
        const char* name;
    };
    const Case cases[] = {
        {StandardFrameWriters(), "23040001.jpg"},
        {{broken, broken, StandardFrameWriters().bitmap}, "23040002.BMP"},  // both JPEG writers fail
    };
    for (const Case& c : cases) {
        FrameSaver saver(c.writers);
        const CameraRead read = ReadCameraFrame(ws, state, ctx, host, Sheet(), run, saver);
        // The new sheet is appended, so its entry equals the mark count.
        ASSERT_EQ(read.entry, ws.MarkCount()) << c.name;
        EXPECT_EQ(fs::path(ws.Rec(read.entry, kRecImage)), ctx.Path("Bmp") / c.name);
        EXPECT_TRUE(LoadImageFile(ws.Rec(read.entry, kRecImage))) << c.name;
        EXPECT_EQ(ws.Rec(read.entry, kRecStatus), ctx.LangText("main", kStatusNormalKey));
        EXPECT_EQ(read.scoreText, ws.Rec(read.entry, kRecScore));
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(CameraReading, AFrameNotRecognisedLeavesNothingAndUndoTakesTheLastSheetBack) {
    FrameSaver saver;
    // Counts the files in the image folder, to show that a frame that is not recognised is not
    // kept.
    const auto files = [&] { return std::distance(fs::directory_iterator(ctx.Path("Bmp")), fs::directory_iterator()); };
    EXPECT_FALSE(UndoLastSheet(ws, ctx, host)) << "nothing to take back";
    ASSERT_NE(ReadCameraFrame(ws, state, ctx, host, Sheet(), run, saver).entry, 0);
    const auto kept = files();
    // A plain 640 x 480 frame with no sheet drawn is not recognised. It gives entry 0 and leaves
    // the list at one sheet.
    EXPECT_EQ(ReadCameraFrame(ws, state, ctx, host, Raster(640, 480, 0x00404040), run, saver).entry, 0);
    EXPECT_EQ(ws.MarkCount(), 1);
    EXPECT_TRUE(host.messages.empty()) << "the window decides whether to say so";
    EXPECT_EQ(files(), kept) << "no frame kept for it";

    // Undo takes back the one recognised sheet and moves currentSheet back to 0.
    EXPECT_TRUE(UndoLastSheet(ws, ctx, host));
    EXPECT_EQ(ws.MarkCount(), 0);
    EXPECT_EQ(ws.currentSheet, 0);
}

}  // namespace
}  // namespace veltora
