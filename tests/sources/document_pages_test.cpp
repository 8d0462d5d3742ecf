// PDF and TIFF documents read page by page: every layout a scanner writes, and hostile
// files refused with a reason instead of read past their end or allowed to claim memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document_fixtures.h"
#include "sources/document_pages.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

using test::PatternPage;

// A colour page whose three channels differ, so a swapped channel order shows.
Raster ColourPage(int width, int height) {
    Raster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, static_cast<std::uint32_t>((x * 3) % 256 | ((y * 5) % 256) << 8 | ((x + y) % 256) << 16));
    return image;
}

// The number of pixels of `read` that differ from `expected` by more than `tolerance` in
// some channel; every pixel when the sizes differ.
long Differences(const Raster& read, const Raster& expected, int tolerance = 0) {
    if (read.Width() != expected.Width() || read.Height() != expected.Height())
        return static_cast<long>(expected.Width()) * expected.Height();
    long count = 0;
    for (int y = 0; y < read.Height(); ++y)
        for (int x = 0; x < read.Width(); ++x)
            for (int shift : {0, 8, 16}) {
                const int a = (read.ColourAt(x, y) >> shift) & 0xFF, b = (expected.ColourAt(x, y) >> shift) & 0xFF;
                if (std::abs(a - b) > tolerance) {
                    ++count;
                    break;
                }
            }
    return count;
}

Raster Thresholded(const Raster& image) {
    Raster out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) out.SetPixel(x, y, (image.ColourAt(x, y) & 0xFF) < 128 ? 0 : 0xFFFFFF);
    return out;
}

class DocumentPagesTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = home / name;
        test::WriteBytes(file, bytes);
        return file;
    }
    test::TempHome home{false};
};

TEST_F(DocumentPagesTest, EveryTiffLayoutReadsBackPixelForPixel) {
    const struct {
        const char* name;
        test::TiffLayout layout;
        bool colour;
        bool bilevel;
    } layouts[] = {
        {"grey", test::TiffLayout::kGreyDeflate, false, false},
        {"colour", test::TiffLayout::kColourLzw, true, false},
        {"fax", test::TiffLayout::kBilevelFax, false, true},
        {"tiled", test::TiffLayout::kGreyTiled, false, false},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::vector<Raster> pages;
        for (int p = 1; p <= 3; ++p) pages.push_back(layout.colour ? ColourPage(70 + p, 45) : PatternPage(70 + p, 45, p));
        const fs::path file = home / (std::string(layout.name) + ".tif");
        ASSERT_TRUE(test::WriteTiff(file, pages, layout.layout));

        OpenedDocument opened = OpenDocument(file);
        ASSERT_TRUE(opened.pages) << opened.error;
        EXPECT_EQ(opened.problem, DocumentProblem::kNone);
        ASSERT_EQ(opened.pages->PageCount(), 3);
        // In order, then one sought out of order.
        for (int index : {0, 1, 2, 0}) {
            std::string error;
            const std::optional<Raster> page = opened.pages->Page(index, error);
            ASSERT_TRUE(page) << error;
            const Raster& expected = pages[static_cast<std::size_t>(index)];
            EXPECT_EQ(Differences(*page, layout.bilevel ? Thresholded(expected) : expected), 0) << "page " << index + 1;
        }
    }
}

TEST_F(DocumentPagesTest, PdfPagesAreDrawnInGreyAtTheirSizeAt200Dpi) {
    const std::vector<Raster> pages{PatternPage(160, 100, 1), PatternPage(100, 160, 2)};
    const fs::path file = Write("two.pdf", test::PdfOfImages(pages));

    OpenedDocument opened = OpenDocument(file);
    ASSERT_TRUE(opened.pages) << opened.error;
    ASSERT_EQ(opened.pages->PageCount(), 2);
    for (int index : {0, 1}) {
        std::string error;
        const std::optional<Raster> page = opened.pages->Page(index, error);
        ASSERT_TRUE(page) << error;
        // An image drawn at the resolution it is read at comes back at its size and as it
        // was, but for the pixels along the edges of its squares, which drawing blends.
        const Raster& expected = pages[static_cast<std::size_t>(index)];
        ASSERT_EQ(page->Width(), expected.Width());
        ASSERT_EQ(page->Height(), expected.Height());
        long differences = 0;
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) {
                const bool edge = x % 8 == 0 || x % 8 == 7 || y % 8 == 0 || y % 8 == 7;
                differences += !edge && std::abs((page->ColourAt(x, y) & 0xFF) - (expected.ColourAt(x, y) & 0xFF)) > 8;
            }
        EXPECT_EQ(differences, 0) << "page " << index + 1;
    }
}

TEST_F(DocumentPagesTest, HostileDocumentsAreRefusedWithAReason) {
    const std::vector<Raster> three{PatternPage(64, 64, 1), PatternPage(64, 64, 2), PatternPage(64, 64, 3)};
    const std::string pdf = test::PdfOfImages(three);
    ASSERT_TRUE(test::WriteTiff(home / "three.tif", three));
    const std::string tiff = test::ReadBytes(home / "three.tif");
    // A TIFF whose one page claims 60000 x 60000 pixels, with a few bytes behind it.
    std::string huge("II*\0\x08\0\0\0\x05\0", 10);
    const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        const char bytes[12] = {static_cast<char>(tag), static_cast<char>(tag >> 8), static_cast<char>(type), 0, 1, 0, 0, 0,
                                static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                                static_cast<char>(value >> 24)};
        huge.append(bytes, sizeof bytes);
    };
    entry(256, 4, 60000);  // width
    entry(257, 4, 60000);  // height
    entry(258, 3, 8);      // bits per sample
    entry(273, 4, 80);     // strip offset
    entry(279, 4, 16);     // strip bytes
    huge += std::string(4, '\0') + std::string(16, '\x80');

    const struct {
        const char* name;
        std::string bytes;
        test::PdfDesign design;  // when `bytes` is empty: a PDF of `pages` made so
        std::vector<Raster> pages;
        DocumentProblem problem;
        int pagesRead;          // pages that can be read; -1: no page reader at all
        const char* reason;     // in the refusal of the document or of its first page
    } cases[] = {
        {"empty.pdf", "", {}, {}, DocumentProblem::kDamaged, -1, "empty file"},
        {"text.pdf", "just some words, no document", {}, {}, DocumentProblem::kDamaged, -1, "not a PDF or TIFF"},
        {"cut.pdf", pdf.substr(0, 30), {}, {}, DocumentProblem::kDamaged, -1, "damaged PDF"},
        {"none.pdf", "", {}, {}, DocumentProblem::kDamaged, -1, "no pages"},
        {"locked.pdf", "", {.passwordProtected = true}, three, DocumentProblem::kPasswordProtected, -1, "password"},
        {"vast.pdf", "", {.pageSidePoints = 200000}, {PatternPage(8, 8, 1)}, DocumentProblem::kNone, 0, "too large"},
        {"vast.tif", huge, {}, {}, DocumentProblem::kNone, 0, "too large"},
        {"cut.tif", tiff.substr(0, 12), {}, {}, DocumentProblem::kDamaged, -1, "TIFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool made = c.bytes.empty() && std::strcmp(c.name, "empty.pdf") != 0;
        const fs::path file = Write(c.name, made ? test::PdfOfImages(c.pages, c.design) : c.bytes);
        OpenedDocument opened = OpenDocument(file);
        EXPECT_EQ(opened.problem, c.problem);
        std::string reason = opened.error;
        if (c.pagesRead < 0) {
            EXPECT_FALSE(opened.pages);
        } else {
            ASSERT_TRUE(opened.pages);
            int read = 0;
            for (int index = 0; index < opened.pages->PageCount(); ++index) {
                std::string error;
                read += opened.pages->Page(index, error) ? 1 : 0;
                if (reason.empty()) reason = error;
            }
            EXPECT_EQ(read, c.pagesRead);
        }
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// A document cut short anywhere: never a crash, every page it still holds whole is read,
// and what it lost is reported.
TEST_F(DocumentPagesTest, TruncatedDocumentsKeepThePagesBeforeTheCut) {
    const std::vector<Raster> three{PatternPage(64, 64, 1), PatternPage(64, 64, 2), PatternPage(64, 64, 3)};
    ASSERT_TRUE(test::WriteTiff(home / "three.tif", three));
    const std::string tiff = test::ReadBytes(home / "three.tif");
    const std::string pdf = test::PdfOfImages(three);
    for (const auto& [name, whole] : {std::pair{"cut.tif", tiff}, std::pair{"cut.pdf", pdf}}) {
        for (std::size_t cut = 16; cut < whole.size(); cut += whole.size() / 23) {
            SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
            OpenedDocument opened = OpenDocument(Write(name, whole.substr(0, cut)));
            int read = 0;
            for (int index = 0; opened.pages && index < opened.pages->PageCount(); ++index) {
                std::string error;
                const std::optional<Raster> page = opened.pages->Page(index, error);
                if (page) ++read;
                else EXPECT_FALSE(error.empty());
            }
            EXPECT_LT(read, 3) << "a cut document cannot hold all three pages whole";
            if (opened.problem == DocumentProblem::kNone && opened.pages) {
                EXPECT_LT(read, opened.pages->PageCount());
            }
        }
    }
}

}  // namespace
}  // namespace veltora
