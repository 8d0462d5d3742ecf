// PDF and TIFF documents among the images a command marks: each page becomes an image
// file of the program's image folder, listed in the document's place; what cannot be
// read, has no room or is locked is said once, naming the documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "marking_host.h"
#include "recognition/image_file.h"
#include "sources/document_fixtures.h"
#include "support/temp_home.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_keys.h"
#include "workflow/page_files.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Builds TIFF and PDF documents under the temporary home's "in" folder and lists them with
// ListDocumentPages, using the fixture's context, recording host and marking state.
class PageFiles : public test::MarkingFixture {
protected:
    fs::path Tiff(const std::string& name, int pages) {
        std::vector<Raster> images;
        // Page p of a TIFF is PatternPage(40, 30, p), so each page differs and a saved page can be
        // matched to its number.
        for (int p = 1; p <= pages; ++p) images.push_back(test::PatternPage(40, 30, p));
        const fs::path file = home / "in" / name;
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(test::WriteTiff(file, images));
        return file;
    }
    fs::path Pdf(const std::string& name, int pages, const test::PdfDesign& design = {}) {
        const fs::path file = home / "in" / name;
        // Every PDF page is pattern page 1. The design argument lets a test ask for a
        // password-protected document.
        test::WriteBytes(file, test::PdfOfImages(std::vector<Raster>(static_cast<std::size_t>(pages), test::PatternPage(40, 30, 1)), design));
        return file;
    }
    // Where a listed page image is expected: in the context's "Bmp" folder.
    fs::path Page(const std::string& name) const { return ctx.Path("Bmp") / name; }
    // room is the most entries the result may hold. The default of 100 is above every count these
    // tests reach.
    std::vector<fs::path> List(const std::vector<fs::path>& images, int room = 100) {
        return ListDocumentPages(images, room, ctx, host, state);
    }
};

TEST_F(PageFiles, EachPageBecomesAnImageFileListedInTheDocumentsPlace) {
    const fs::path tiff = Tiff("Class 7b.tif", 3);
    const fs::path pdf = Pdf("scan.PDF", 2);
    // Each document is replaced where it stands by its pages: 1 + 3 + 2 + 1 gives 7 entries.
    const std::vector<fs::path> listed = List({"a.jpg", tiff, pdf, "z.bmp"});
    // A page file is named stem, dash, three-digit page number, ".png", whatever the document's
    // extension or its case.
    EXPECT_EQ(listed, (std::vector<fs::path>{"a.jpg", Page("Class 7b-001.png"), Page("Class 7b-002.png"),
                                             Page("Class 7b-003.png"), Page("scan-001.png"), Page("scan-002.png"),
                                             "z.bmp"}));
    EXPECT_TRUE(host.messages.empty());
    std::string error;
    const std::optional<Raster> second = LoadImageFile(Page("Class 7b-002.png"), &error);
    ASSERT_TRUE(second) << error;
    // One pixel of saved page 2 matches pattern page 2, showing the pages were written in order
    // and not all from page 1.
    EXPECT_EQ(second->ColourAt(9, 0), test::PatternPage(40, 30, 2).ColourAt(9, 0));
    // Progress reports pages within a document: this is the third of the TIFF's three pages.
    EXPECT_NE(std::find(host.progress.begin(), host.progress.end(), "3/3 Class 7b.tif 3/3"), host.progress.end());

    // The same names again never replace the pages listed before.
    const std::vector<fs::path> again = List({tiff});
    // Listing the same TIFF again inserts "~2" before the page number, so the three earlier files
    // keep their names.
    EXPECT_EQ(again.front(), Page("Class 7b~2-001.png"));
    EXPECT_EQ(again.size(), 3u);
}

TEST_F(PageFiles, ImagesWithoutDocumentsPassAsTheyAre) {
    const std::vector<fs::path> images{"b.jpg", "a.bmp"};
    // With no documents, even a room of 0 returns the list unchanged and reports no progress.
    EXPECT_EQ(List(images, 0), images);
    EXPECT_TRUE(host.progress.empty());
}

TEST_F(PageFiles, TroubleIsSaidOncePerKindNamingEveryDocument) {
    const fs::path whole = Tiff("whole.tif", 3);
    const std::string bytes = test::ReadBytes(whole);
    const fs::path cut = home / "in" / "cut.tif";
    // Cut inside the last page: the first two pages are whole.
    test::WriteBytes(cut, bytes.substr(0, bytes.size() - 100));
    const fs::path locked = Pdf("locked.pdf", 1, {.passwordProtected = true});
    const fs::path junk = home / "in" / "junk.pdf";
    test::WriteBytes(junk, "not a document");
    const fs::path late = Pdf("late.pdf", 2);

    // Room for the image and four pages.
    const std::vector<fs::path> listed = List({cut, locked, junk, "x.jpg", whole, late}, 5);
    EXPECT_EQ(listed.size(), 5u);
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const fs::path& f) { return f.filename().string().starts_with("cut-"); }), 2)
        << "the pages before the damage are kept";
    EXPECT_EQ(listed.back(), Page("whole-002.png")) << "the last document began fills the room";

    // One message per kind, in this order: damaged, password, past room.
    ASSERT_EQ(host.messages.size(), 3u);
    // A document counts as named when its full path follows a line break in the message.
    const auto names = [&](std::size_t message, const fs::path& document) {
        return host.messages[message].find("\n" + document.string()) != std::string::npos;
    };
    // rfind(text, 0) == 0 tests that the message begins with the kind's text.
    EXPECT_EQ(host.messages[0].rfind(Text(kDocumentDamagedKey), 0), 0u);
    // The cut TIFF is named as damaged even though two of its pages were kept.
    EXPECT_TRUE(names(0, cut) && names(0, junk) && !names(0, whole)) << host.messages[0];
    EXPECT_EQ(host.messages[1].rfind(Text(kDocumentPasswordKey), 0), 0u);
    EXPECT_TRUE(names(1, locked)) << host.messages[1];
    EXPECT_EQ(host.messages[2].rfind(Text(kDocumentPastRoomKey), 0), 0u);
    EXPECT_TRUE(names(2, whole) && names(2, late)) << host.messages[2];
}

TEST_F(PageFiles, PagesThatCannotBeSavedAreSaid) {
    const fs::path tiff = Tiff("pages.tif", 2);
    fs::remove_all(ctx.Path("Bmp"));
    // A regular file takes the folder's name, so no page can be written.
    test::WriteBytes(home / "Bmp", "a file where the folder belongs");
    EXPECT_TRUE(List({tiff}).empty());
    ASSERT_EQ(host.messages.size(), 1u);
    // The message is the not-saved text, a line break, then the TIFF's path.
    EXPECT_EQ(host.messages[0].rfind(Text(kDocumentPagesNotSavedKey) + "\n" + tiff.string(), 0), 0u) << host.messages[0];
}

TEST_F(PageFiles, AStopWhileReadingListsThePagesReadWithoutMarkingThem) {
    const fs::path tiff = Tiff("long.tif", 40);
    // Every event poll stops marking, so the stop arrives while the 40 pages of long.tif are being
    // read.
    host.onEvents = [&] { StopMarking(state); };
    const BatchOutcome outcome = MarkImages(ws, state, ctx, host, {tiff, Tiff("next.tif", 2)});
    EXPECT_TRUE(outcome.stopped);
    // read is 0 because no sheet was recognised before the stop.
    EXPECT_EQ(outcome.read, 0);
    EXPECT_LT(ws.MarkCount(), 40);
    for (int entry = 1; entry <= ws.MarkCount(); ++entry) {
        // The pages read so far are listed with an empty status, meaning listed but not yet
        // marked.
        EXPECT_EQ(ws.Rec(entry, kRecStatus), "");
        EXPECT_TRUE(fs::exists(ws.Rec(entry, kRecImage)));
        EXPECT_EQ(fs::path(ws.Rec(entry, kRecImage)).filename().string().substr(0, 5), "long-") << "a document not begun is not read";
    }
    // The last progress entry is "0/0" followed by the sheet count.
    EXPECT_EQ(host.progress.back(), "0/0 " + Text(kSheetCountKey) + ":" + std::to_string(ws.MarkCount()));

    // Continue marks what the stop left.
    host.onEvents = nullptr;
    // ContinueMarking recognises exactly the entries the stop left listed.
    EXPECT_EQ(ContinueMarking(ws, state, ctx, host).read, ws.MarkCount());
}

// A chosen document marks like a batch; one of a single page is one sheet and, when it
// is not recognised, says so as an image does.
TEST_F(PageFiles, MarkingOneFileTakesEveryPageOfADocument) {
    const struct {
        int pages;
        std::size_t checkMessages;
    } cases[] = {{1, 1}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages");
        // The workspace and messages are reset for each case, while the state and context carry
        // over.
        ws = Workspace{};
        host.messages.clear();
        host.fileToChoose = Tiff("blank" + std::to_string(c.pages) + ".tif", c.pages);
        EXPECT_FALSE(MarkFile(ws, state, ctx, host));
        EXPECT_EQ(ws.MarkCount(), c.pages);
        for (int entry = 1; entry <= ws.MarkCount(); ++entry) EXPECT_EQ(ws.Rec(entry, kRecStatus), Text(kStatusUnreadableKey));
        EXPECT_EQ(std::count(host.messages.begin(), host.messages.end(), Text(kCheckSheetKey)), static_cast<long>(c.checkMessages));
    }
}

TEST_F(PageFiles, LongNamesAreCutAtACharacterAndNumberedPagesSortInOrder) {
    std::string chinese;
    // 80 characters of three bytes each make a 240-byte stem.
    for (int i = 0; i < 80; ++i) chinese += "\xE5\x8D\xB7";  // three bytes each
    // Copy number 1 adds no "~1" suffix.
    const std::string name = PageFileName(chinese + ".pdf", 7, 1);
    // The stem is cut to 198 bytes, 66 whole characters, never in the middle of one, and
    // "-007.png" adds 8 bytes.
    EXPECT_EQ(name.size(), 198u + 8u) << "66 whole characters, then -007.png";
    // Copy 3 adds "~3", and a page number above 999 uses four digits.
    EXPECT_EQ(PageFileName("s.pdf", 1234, 3), "s~3-1234.png");
    // Zero padding makes string order follow page order: "-009" sorts before "-010".
    EXPECT_LT(PageFileName("s.pdf", 9, 1), PageFileName("s.pdf", 10, 1));
}

}  // namespace
}  // namespace veltora
