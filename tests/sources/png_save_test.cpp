// Page images saved as PNG read back exactly, grey pages as grey files.
#include <gtest/gtest.h>

#include "document_fixtures.h"
#include "recognition/image_file.h"
#include "sources/png_save.h"
#include "support/temp_home.h"

namespace veltora {
namespace {

TEST(PngSave, PagesReadBackExactlyAndGreyPagesAreGreyFiles) {
    Raster colour = test::PatternPage(33, 21, 1);
    // One pixel whose three bytes differ makes this page colour, so the encoder must choose colour
    // type 2 for it.
    colour.SetPixel(5, 7, 0x00336699);
    const struct {
        const char* name;
        Raster image;
        std::uint8_t colourType;  // of the PNG header: 0 grey, 2 colour
    } cases[] = {{"grey", test::PatternPage(33, 21, 2), 0}, {"colour", colour, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto bytes = EncodePng(c.image, &error);
        ASSERT_TRUE(bytes) << error;
        ASSERT_GT(bytes->size(), 25u);
        // Byte 25 of a PNG is the IHDR colour type. The 8 signature bytes, chunk length, chunk
        // type, width, height and bit depth come before it.
        EXPECT_EQ((*bytes)[25], c.colourType);
        const std::optional<Raster> back = DecodeImage(*bytes, &error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->Width(), c.image.Width());
        ASSERT_EQ(back->Height(), c.image.Height());
        for (int y = 0; y < back->Height(); ++y)
            for (int x = 0; x < back->Width(); ++x) ASSERT_EQ(back->ColourAt(x, y), c.image.ColourAt(x, y)) << x << "," << y;
    }
}

TEST(PngSave, NeverWritesOverAnotherFileWhenToldNotTo) {
    test::TempHome home(false);
    const auto file = home / "page.png";
    test::WriteBytes(file, "kept");
    std::string error;
    // With the third argument false, an existing file is refused and its bytes stay as they were.
    EXPECT_FALSE(SavePng(test::PatternPage(8, 8, 1), file, false, &error));
    EXPECT_EQ(test::ReadBytes(file), "kept");
    // A raster with no pixels cannot be encoded.
    EXPECT_FALSE(EncodePng(Raster{}, &error));
}

}  // namespace
}  // namespace veltora
