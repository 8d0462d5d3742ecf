// Scanner marking over a scripted page source and over SANE's test backend.
#include "workflow/auto_marking.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "marking_host.h"
#include "recognition/image_file.h"
#include "recognition/synthetic_sheet.h"
#include "scoring/scoring_fixtures.h"
#include "support/temp_home.h"
#include "workflow/file_command_keys.h"
#include "workflow/marking_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;
using Outcome = ScanResult::Outcome;

// A readable sheet of the recognition tests' template whose examinee number ends in `last`.
Raster DrawnSheet(int last) {
    static const std::vector<int> answers(60, 1);
    return test::DrawSheet(test::SampleSheet(test::SampleTemplate(), {3, 0, 7, 1, 9, last}, answers, 100));
}

ScanResult Page(Raster page) { return {Outcome::Page, std::move(page), ""}; }

// Hands out its pages in order, then NoPage.
class ScriptedPages : public PageSource {
public:
    explicit ScriptedPages(std::deque<ScanResult> pages) : pages_(std::move(pages)) {}
    ScanResult AcquirePage() override {
        ++asked;
        if (pages_.empty()) return {};
        ScanResult next = std::move(pages_.front());
        pages_.pop_front();
        return next;
    }
    int asked = 0;

private:
    std::deque<ScanResult> pages_;
};

class AutoMarking : public test::MarkingFixture {
protected:
    // Sixty questions, each worth a point for A: the drawn sheets answer A throughout.
    AutoMarking() {
        ws.templ = test::SampleTemplate();
        for (int q = 1; q <= 60; ++q) test::AddQuestion(ws.paper, "A", 1, 1);
    }

    AutoMarkOutcome Run(PageSource& pages) {
        return AutoMark(ws, state, ctx, host, pages, run, [this](int entry) {
            listedEntries.push_back(entry);
            EXPECT_EQ(entry, ws.MarkCount()) << "the row is listed when the window hears of it";
        });
    }

    AcquisitionRun run{7, 3};
    std::vector<int> listedEntries;
};

TEST_F(AutoMarking, EveryRecognisedPageIsSavedAndListedUntilTheFeederIsEmpty) {
    ws.AppendSheet("earlier.jpg");
    ScriptedPages pages({Page(DrawnSheet(1)), Page(DrawnSheet(2)), Page(DrawnSheet(3))});

    const AutoMarkOutcome outcome = Run(pages);

    EXPECT_EQ(outcome.acquired, 3);
    EXPECT_EQ(outcome.listed, 3);
    EXPECT_EQ(run.acquireCount, 4);
    EXPECT_EQ(ws.MarkCount(), 4);
    EXPECT_EQ(listedEntries, (std::vector<int>{2, 3, 4}));
    for (int entry = 2; entry <= 4; ++entry) {
        // Run 7, fourth command of the run, entry e.
        const fs::path saved = home / "Bmp" / ("0704000" + std::to_string(entry) + ".BMP");
        EXPECT_EQ(ws.Rec(entry, kRecImage), saved.string());
        const auto image = LoadImageFile(saved);
        ASSERT_TRUE(image) << saved;
        EXPECT_EQ(image->Width(), DrawnSheet(0).Width());
        EXPECT_EQ(ws.Rec(entry, kRecExamineeNo), "30719" + std::to_string(entry - 1));
        EXPECT_EQ(ws.Rec(entry, kRecStatus), Text(kStatusNormalKey));
        EXPECT_EQ(ws.Rec(entry, kRecScore), " 60");
        EXPECT_EQ(ws.Answer(60, entry), "A");
        EXPECT_EQ(ws.markOrder[static_cast<std::size_t>(entry)], entry);
    }
    EXPECT_EQ(ws.currentSheet, 4);
    EXPECT_TRUE(host.messages.empty()) << "pages came, so the empty feeder ends silently";
    EXPECT_EQ(host.imagesShown, 3);
    EXPECT_EQ(host.progress.back(), "0/0 " + Text(kSheetCountKey) + ":4");
}

// How a command ends when it cannot go on: the message shown, what stays listed.
struct Ending {
    const char* name;
    std::vector<Outcome> script;  // the source's answers; a page carries a drawn sheet...
    bool blankLastPage;           // ...except the last one when this is set
    bool imageFolderBlocked;      // a file where the image folder should be
    int sheetLimit;
    const char* messageKey;
    bool twoSpaces;
    int asked;
    int listed;
};

void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }

const Ending kEndings[] = {
    {"NoPageAtAll", {Outcome::NoPage}, false, false, kMaxSheets, "XUYAOTUXIANGSHURUSHEBEI", true, 1, 0},
    {"NoScanner", {Outcome::Unavailable}, false, false, kMaxSheets, "XUYAOTUXIANGSHURUSHEBEI", true, 1, 0},
    {"PageNotRecognised", {Outcome::Page, Outcome::Page}, true, false, kMaxSheets,
     "QINGJIANCHADATIKAHUOTUXIANGSHURUSHEBEI", false, 2, 1},
    {"PageCannotBeSaved", {Outcome::Page}, false, true, kMaxSheets, "WENJIANBAOCUNSHIBAI", false, 1, 0},
    {"ListFullBeforeTheFirstPage", {Outcome::Page}, false, false, 1, "DATIKASHUBUNENGCHAOGUO10000", false, 0, 0},
    {"ListFillsUp", {Outcome::Page, Outcome::Page}, false, false, 2, "DATIKASHUBUNENGCHAOGUO10000", false, 1, 1},
};

class AutoMarkingEnds : public AutoMarking, public ::testing::WithParamInterface<Ending> {};

TEST_P(AutoMarkingEnds, WithOneMessageAndNothingHalfListed) {
    const Ending& c = GetParam();
    ws.AppendSheet("earlier.jpg");
    ws.currentSheet = 1;  // where the marking of that sheet left it
    state.sheetLimit = c.sheetLimit;
    if (c.imageFolderBlocked) {
        fs::remove_all(home / "Bmp");
        test::WriteBytes(home / "Bmp", "not a folder");
    }
    std::deque<ScanResult> script;
    for (std::size_t i = 0; i < c.script.size(); ++i) {
        const bool blank = c.blankLastPage && i + 1 == c.script.size();
        script.push_back({c.script[i], c.script[i] == Outcome::Page ? (blank ? Raster(400, 300) : DrawnSheet(5)) : Raster{}, ""});
    }
    ScriptedPages pages(std::move(script));

    const AutoMarkOutcome outcome = Run(pages);

    const std::string message = (c.twoSpaces ? "  " : "") + Text(c.messageKey);
    EXPECT_FALSE(Text(c.messageKey).empty());
    EXPECT_EQ(host.messages, std::vector<std::string>{message});
    EXPECT_EQ(pages.asked, c.asked);
    EXPECT_EQ(outcome.listed, c.listed);
    EXPECT_EQ(ws.MarkCount(), 1 + c.listed);
    EXPECT_EQ(ws.currentSheet, ws.MarkCount());
    // The abandoned reading left no answers behind the list.
    for (int q = 1; q <= 60; ++q) ASSERT_EQ(ws.Answer(q, ws.MarkCount() + 1), "") << "question " << q;
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoMarkingEnds, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// SANE's "test" backend alone, configured from a private folder that SANE reads once per
// process. Its feeder holds ten sheets of a test picture; the pages it delivers carry a
// drawn sheet instead, so that they are recognised.
class AutoMarkingWithSane : public AutoMarking {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<test::TempHome>(false);
        setenv("SANE_CONFIG_DIR", folder_->Path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        unsetenv("SANE_CONFIG_DIR");
        folder_.reset();
    }
    void Configure(const std::string& backends) {
        test::WriteBytes(*folder_ / "dll.conf", backends);
        test::WriteBytes(*folder_ / "test.conf", "number_of_devices 1\nmode Gray\ndepth 8\nresolution 25\n");
    }

    static inline std::unique_ptr<test::TempHome> folder_;
};

class DrawnSheetsFromTheFeeder : public PageSource {
public:
    explicit DrawnSheetsFromTheFeeder(SaneScanner& scanner) : scanner_(scanner) {}
    ScanResult AcquirePage() override {
        ScanResult result = scanner_.AcquirePage();
        if (result.outcome == Outcome::Page) result.page = DrawnSheet(++pages_ % 10);
        return result;
    }

private:
    SaneScanner& scanner_;
    int pages_ = 0;
};

TEST_F(AutoMarkingWithSane, TheLoopEndsSilentlyWhenTheFeederIsEmpty) {
    Configure("test\n");
    SaneScanner scanner;
    ASSERT_TRUE(scanner.SetOption("source", "Automatic Document Feeder"));
    DrawnSheetsFromTheFeeder pages(scanner);

    const AutoMarkOutcome outcome = Run(pages);

    EXPECT_EQ(outcome.acquired, 10);
    EXPECT_EQ(outcome.listed, 10);
    EXPECT_EQ(ws.MarkCount(), 10);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AutoMarkingWithSane, NoDeviceShowsTheMessageOnce) {
    Configure("\n");
    SaneScanner scanner;
    DrawnSheetsFromTheFeeder pages(scanner);

    const AutoMarkOutcome outcome = Run(pages);

    EXPECT_EQ(outcome.acquired, 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"  " + Text(kImageDeviceNeededKey)});
    EXPECT_EQ(ws.MarkCount(), 0);
}

}  // namespace
}  // namespace veltora
