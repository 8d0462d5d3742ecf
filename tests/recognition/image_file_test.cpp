/*
 * Tests for the image decoders and the BMP writer, fed with files built in memory. Bitmaps are
 * written byte by byte by MakeBmp, JPEGs by libjpeg through EncodeRowsWithLibjpeg, and PNGs by
 * libpng's simplified writer or by hand as PngBomb. Each decoded pixel is compared with Expected,
 * TestPicture or a worked colour, all packed by Rgb with red in the low byte. Damaged, truncated
 * and oversized headers must fail with a non-empty reason. PeakGrowthBytes measures resident
 * memory around a decode, so the tests can check that a file cannot make the decoder claim far
 * more memory than the file holds.
 */
#include "recognition/image_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "support/temp_home.h"

namespace veltora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// BMP header fields are little-endian: the low byte goes first. Le32 writes the low half at `at`
// and the high half two bytes later.
void Le16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Le32(Bytes& b, std::size_t at, std::uint32_t v) {
    Le16(b, at, v);
    Le16(b, at + 2, v >> 16);
}

// Red sits in bits 0-7, green in 8-15 and blue in 16-23, the packing ColourAt returns. The top
// byte stays zero.
std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return (b << 16) | (g << 8) | r; }

// A smooth, photo-like test picture with some grey edges.
Raster TestPicture(int width, int height) {
    Raster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Diagonal bands 8 pixels wide add 30 to every channel. The largest channel is below
            // 200 + 30, so every value fits in a byte.
            const int edge = (x + y) / 8 % 2 ? 30 : 0;
            image.SetPixel(x, y, Rgb(x * 200 / width + edge, y * 200 / height + edge, 120 + edge));
        }
    return image;
}

// The colour of palette entry i in the test bitmaps.
std::uint32_t PaletteColour(unsigned i) { return Rgb(i * 37 % 256, i * 91 % 256, 255 - i); }

// A bitmap of the given depth and row order whose pixel (x, y) shows colour `Expected`.
struct BmpCase {
    // Bits per pixel: 1, 4, 8, 16, 24 or 32.
    int bits;
    // Top-down files are written with a negative height.
    bool topDown;
};

// Reduced modulo 2^bits so that it fits the pixel. For example, 1 bit at (3, 1) gives 18 % 2 = 0.
unsigned PaletteIndex(int bits, int x, int y) { return static_cast<unsigned>(x * 5 + y * 3) % (1u << bits); }

std::uint32_t Expected(int bits, int x, int y) {
    if (bits <= 8) return PaletteColour(PaletteIndex(bits, x, y));
    // 31 scales to 255, and 16 to 16 * 255 / 31 = 131 after integer division.
    if (bits == 16) {  // 5 bits per channel, scaled to 0..255
        const unsigned r = x % 32, g = y % 32, b = (x + y) % 32;
        return Rgb(r * 255 / 31, g * 255 / 31, b * 255 / 31);
    }
    return Rgb(x * 7 % 256, y * 11 % 256, (x * y) % 256);
}

Bytes MakeBmp(const BmpCase& c, int width, int height) {
    const std::size_t paletteEntries = c.bits <= 8 ? (1u << c.bits) : 0;
    // Each row is rounded up to whole 32-bit words. At 24 bits, width 13 needs 39 bytes, so (312 +
    // 31) / 32 * 4 gives 40 bytes with one byte of padding.
    const std::size_t stride = (static_cast<std::size_t>(width) * c.bits + 31) / 32 * 4;
    // The 14-byte file header, the 40-byte info header, then 4 bytes per palette entry.
    const std::size_t offset = 14 + 40 + 4 * paletteEntries;
    Bytes b(offset + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Le32(b, 2, static_cast<std::uint32_t>(b.size()));
    // The compression field at 30 and the colours-used field at 46 stay zero. That means
    // uncompressed data with a full palette.
    Le32(b, 10, static_cast<std::uint32_t>(offset));
    Le32(b, 14, 40);
    Le32(b, 18, static_cast<std::uint32_t>(width));
    // A negative height, cast to its two's-complement bits, marks a file that stores its top row
    // first.
    Le32(b, 22, static_cast<std::uint32_t>(c.topDown ? -height : height));
    Le16(b, 26, 1);
    Le16(b, 28, static_cast<std::uint32_t>(c.bits));
    for (std::size_t i = 0; i < paletteEntries; ++i) {
        const std::uint32_t colour = PaletteColour(static_cast<unsigned>(i));
        // Palette entries are blue, green, red, then a reserved byte. With Rgb's packing, the blue
        // byte is colour >> 16.
        b[54 + 4 * i] = static_cast<std::uint8_t>(colour >> 16);
        b[54 + 4 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
        b[54 + 4 * i + 2] = static_cast<std::uint8_t>(colour);
    }
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the last image row first.
        const int fileRow = c.topDown ? y : height - 1 - y;
        std::uint8_t* row = b.data() + offset + stride * fileRow;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = Expected(c.bits, x, y);
            const unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, bl = colour >> 16;
            switch (c.bits) {
            // The buffer starts zeroed, so indices are ORed in. At 1 bit the leftmost pixel takes
            // the most significant bit. At 4 bits it takes the high nibble.
            case 1: row[x / 8] |= static_cast<std::uint8_t>(PaletteIndex(1, x, y) << (7 - x % 8)); break;
            case 4: row[x / 2] |= static_cast<std::uint8_t>(PaletteIndex(4, x, y) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = static_cast<std::uint8_t>(PaletteIndex(8, x, y)); break;
            case 16: {
                // 5-5-5 layout: red in bits 10-14, green in 5-9, blue in 0-4, stored low byte
                // first.
                const unsigned v = (x % 32u) << 10 | (y % 32u) << 5 | ((x + y) % 32u);
                row[2 * x] = static_cast<std::uint8_t>(v);
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            default: {
                // n is 3 or 4. Samples go blue, green, red, and at 32 bits the fourth byte stays
                // zero.
                const std::size_t n = c.bits / 8;
                row[n * x] = static_cast<std::uint8_t>(bl);
                row[n * x + 1] = static_cast<std::uint8_t>(g);
                row[n * x + 2] = static_cast<std::uint8_t>(r);
            }
            }
        }
    }
    return b;
}

enum class JpegKind { kColour, kGrey, kProgressive };

// What a test JPEG is made of: its size, components and colour space, and how it is written.
struct JpegLayout {
    int width = 0;
    int height = 0;
    int components = 3;
    J_COLOR_SPACE space = JCS_RGB;
    int quality = 100;
    bool adobeMarker = false;  // says CMYK samples are stored inverted
    bool progressive = false;
};

// A JPEG written by libjpeg in memory; `fillRow(y, row)` gives the samples of row y.
Bytes EncodeRowsWithLibjpeg(const JpegLayout& layout, const std::function<void(int y, JSAMPLE* row)>& fillRow) {
    // The image size, component count and colour space must be set before jpeg_set_defaults, which
    // reads the colour space. Quality, the Adobe marker and progression must be set after it,
    // because it would reset them.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates `buffer` and reports its length in `size` when compression finishes. The
    // bytes are copied out before the buffer is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(layout.width);
    info.image_height = static_cast<JDIMENSION>(layout.height);
    info.input_components = layout.components;
    info.in_color_space = layout.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    info.write_Adobe_marker = layout.adobeMarker ? TRUE : FALSE;
    if (layout.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row buffer of width * components samples is reused. fillRow must fill all of it for each
    // row.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.components));
    while (info.next_scanline < info.image_height) {
        // next_scanline advances by one with each jpeg_write_scanlines call, so rows are asked for
        // in order 0..height-1.
        fillRow(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

Bytes EncodeJpegWithLibjpeg(const Raster& image, int quality, JpegKind kind = JpegKind::kColour) {
    const bool grey = kind == JpegKind::kGrey;
    const JpegLayout layout{image.Width(), image.Height(), grey ? 1 : 3, grey ? JCS_GRAYSCALE : JCS_RGB, quality,
                            false, kind == JpegKind::kProgressive};
    return EncodeRowsWithLibjpeg(layout, [&](int y, JSAMPLE* row) {
        const std::uint32_t* source = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            if (grey) {
                // A grey file takes only the red byte of each pixel.
                row[x] = static_cast<JSAMPLE>(source[x] & 0xFF);
            } else {
                // The Raster packing is unpacked into R, G, B sample order.
                row[3 * x] = static_cast<JSAMPLE>(source[x]);
                row[3 * x + 1] = static_cast<JSAMPLE>(source[x] >> 8);
                row[3 * x + 2] = static_cast<JSAMPLE>(source[x] >> 16);
            }
        }
    });
}

Bytes EncodePng(int width, int height, bool alpha) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            png_byte* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
            // For example, pixel (3, 2) gets 27, 26, 77. Alpha is 0 on even columns and 255 on odd
            // ones.
            p[0] = static_cast<png_byte>(x * 9);
            p[1] = static_cast<png_byte>(y * 13);
            p[2] = 77;
            if (alpha) p[3] = x % 2 ? 255 : 0;
        }
    png_alloc_size_t size = 0;
    // The first call, given no buffer, only reports the size needed. The second call writes into a
    // buffer of that size, with a row stride of 0 meaning packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    // Trimmed to the size the second call reports having written.
    bytes.resize(size);
    return bytes;
}

// The mean over every pixel and the three colour bytes, using a's size for both images.
double MeanAbsoluteDifference(const Raster& a, const Raster& b) {
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(static_cast<int>((a.ColourAt(x, y) >> shift) & 0xFF) -
                                static_cast<int>((b.ColourAt(x, y) >> shift) & 0xFF));
    // For example, a single channel off by 3 in a 2 x 1 image gives 3 / 6 = 0.5.
    return sum / (3.0 * a.Width() * a.Height());
}

void ExpectSamePixels(const Raster& expected, const Raster& actual) {
    // ASSERT failures in a helper only leave the helper. The test goes on after recording the
    // failure.
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(expected.ColourAt(x, y), actual.ColourAt(x, y)) << "at " << x << "," << y;
}

// Returns the offset of the first 0xFF byte followed by `marker`, or bytes.size() when there is
// none. Callers must compare the result with the size before indexing.
std::size_t FindMarker(const Bytes& bytes, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == marker) return i;
    return bytes.size();
}

class BmpDepthTest : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDepthTest, DecodesEveryPixel) {
    const BmpCase c = GetParam();
    constexpr int kWidth = 13, kHeight = 7;  // odd sizes exercise the row padding
    std::string error;
    const auto image = DecodeImage(MakeBmp(c, kWidth, kHeight), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width(), kWidth);
    ASSERT_EQ(image->Height(), kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(image->ColourAt(x, y), static_cast<std::int32_t>(Expected(c.bits, x, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(AllDepths, BmpDepthTest,
                         ::testing::Values(BmpCase{1, false}, BmpCase{1, true}, BmpCase{4, false}, BmpCase{4, true},
                                           BmpCase{8, false}, BmpCase{8, true}, BmpCase{16, false},
                                           BmpCase{16, true}, BmpCase{24, false}, BmpCase{24, true},
                                           BmpCase{32, false}, BmpCase{32, true}),
                         [](const auto& info) {
                             // Names the cases, for example "24TopDown".
                             return std::to_string(info.param.bits) + (info.param.topDown ? "TopDown" : "BottomUp");
                         });

TEST(BmpDecode, ShortPaletteReadsMissingEntriesAsBlack) {
    Bytes bmp = MakeBmp({8, false}, 4, 2);
    // Offset 46 is the info header's count of palette colours used.
    Le32(bmp, 46, 2);  // only two palette colours declared
    const auto image = DecodeImage(bmp);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->ColourAt(0, 0), static_cast<std::int32_t>(PaletteColour(0)));  // index 0
    // Pixel (1, 0) has index 1 * 5 = 5, past the two declared entries.
    EXPECT_EQ(image->ColourAt(1, 0), 0);                                           // index 5: undeclared
}

struct DamagedBmp {
    const char* name;
    // Mutates a valid 20 x 10, 24-bit bitmap into one the decoder must refuse.
    void (*damage)(Bytes&);
};

class DamagedBmpTest : public ::testing::TestWithParam<DamagedBmp> {};

TEST_P(DamagedBmpTest, IsRefusedWithAReason) {
    Bytes bmp = MakeBmp({24, false}, 20, 10);
    GetParam().damage(bmp);
    std::string error;
    EXPECT_FALSE(DecodeImage(bmp, &error));
    EXPECT_FALSE(error.empty());
}

// Each case edits the header or the length of a valid file. The edits give a short body, sizes of
// 100000 x 10, 30000 x 30000 and 2000 x 2000 with the original small body, a height of 0x80000000,
// a zero width, pixel offsets past the end or inside the headers, depth 7, compression 1, or an
// info size of 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBmpTest,
    ::testing::Values(
        DamagedBmp{"Truncated", [](Bytes& b) { b.resize(b.size() - 1); }},
        DamagedBmp{"HeaderOnly", [](Bytes& b) { b.resize(20); }},
        DamagedBmp{"HugeWidth", [](Bytes& b) { Le32(b, 18, 100000); }},
        DamagedBmp{"HugeArea", [](Bytes& b) { Le32(b, 18, 30000); Le32(b, 22, 30000); }},
        DamagedBmp{"LyingSize", [](Bytes& b) { Le32(b, 18, 2000); Le32(b, 22, 2000); }},
        DamagedBmp{"MostNegativeHeight", [](Bytes& b) { Le32(b, 22, 0x80000000u); }},
        DamagedBmp{"ZeroWidth", [](Bytes& b) { Le32(b, 18, 0); }},
        DamagedBmp{"OffsetPastEnd", [](Bytes& b) { Le32(b, 10, 0xFFFFFFF0u); }},
        DamagedBmp{"OffsetInsideHeader", [](Bytes& b) { Le32(b, 10, 20); }},
        DamagedBmp{"BadDepth", [](Bytes& b) { Le16(b, 28, 7); }},
        DamagedBmp{"RunLengthCompressed", [](Bytes& b) { Le32(b, 30, 1); }},
        DamagedBmp{"BadInfoSize", [](Bytes& b) { Le32(b, 14, 0xFFFFFFFFu); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveBmp, RoundTripsThroughTheFile) {
    test::TempHome home(false);
    const Raster picture = TestPicture(31, 17);
    std::string error;
    ASSERT_TRUE(SaveBmp(picture, home / "out.bmp", &error)) << error;
    // Reads back from disk, so the saved file's layout is checked by the decoder itself.
    const auto loaded = LoadImageFile(home / "out.bmp", &error);
    ASSERT_TRUE(loaded) << error;
    ExpectSamePixels(picture, *loaded);
    // Only the finished file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()), {}), 1);
}

TEST(SaveBmp, ReplacesAnExistingFileAndRefusesAnEmptyImage) {
    test::TempHome home(false);
    // The existing three-byte "old" file must be replaced by a loadable bitmap.
    test::WriteBytes(home / "out.bmp", "old");
    ASSERT_TRUE(SaveBmp(TestPicture(3, 2), home / "out.bmp"));
    EXPECT_TRUE(LoadImageFile(home / "out.bmp"));
    std::string error;
    EXPECT_FALSE(SaveBmp(Raster(), home / "empty.bmp", &error));
    EXPECT_FALSE(error.empty());
    // A refused save must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(home / "empty.bmp"));
}

TEST(SaveBmp, FailsCleanlyIntoAMissingFolder) {
    test::TempHome home(false);
    std::string error;
    // The missing folders are not created, and the failure is reported.
    EXPECT_FALSE(SaveBmp(TestPicture(3, 2), home / "no" / "such" / "out.bmp", &error));
    EXPECT_FALSE(error.empty());
}

TEST(JpegDecode, ColourFileDecodesAtNaturalSize) {
    // 101 x 67 is not a multiple of the 8- or 16-pixel JPEG block sizes, so partial edge blocks
    // are decoded.
    const Raster picture = TestPicture(101, 67);
    std::string error;
    const auto image = DecodeImage(EncodeJpegWithLibjpeg(picture, 95), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 101);
    EXPECT_EQ(image->Height(), 67);
    // The lossy encoding may shift colours, but by less than 3 levels per channel on average.
    EXPECT_LT(MeanAbsoluteDifference(picture, *image), 3.0);
}

TEST(JpegDecode, GreyFileGivesGreyPixels) {
    const Raster picture = TestPicture(40, 30);
    const auto image = DecodeImage(EncodeJpegWithLibjpeg(picture, 90, JpegKind::kGrey));
    ASSERT_TRUE(image);
    const std::uint32_t colour = static_cast<std::uint32_t>(image->ColourAt(20, 10));
    // A grey file must decode with equal red, green and blue.
    EXPECT_EQ(colour & 0xFF, (colour >> 8) & 0xFF);
    EXPECT_EQ(colour & 0xFF, colour >> 16);
}

TEST(JpegDecode, TruncatedFilesFailCleanly) {
    for (const JpegKind kind : {JpegKind::kColour, JpegKind::kProgressive}) {
        const Bytes jpeg = EncodeJpegWithLibjpeg(TestPicture(200, 150), 80, kind);
        // Cuts keep 3 bytes, 40 bytes, half the file, or all but the last two bytes, which drops
        // the end-of-image marker. Each cut must be refused with a message.
        for (const std::size_t keep : {std::size_t{3}, std::size_t{40}, jpeg.size() / 2, jpeg.size() - 2}) {
            std::string error;
            const Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(keep));
            EXPECT_FALSE(DecodeImage(cut, &error)) << keep;
            EXPECT_FALSE(error.empty()) << keep;
        }
    }
}

// A uniform width x height file whose every pixel holds `samples` in `space` (as many
// components as samples), with or without the Adobe marker.
Bytes EncodeUniformJpeg(int width, int height, J_COLOR_SPACE space, const std::vector<JSAMPLE>& samples,
                        bool adobe) {
    const int components = static_cast<int>(samples.size());
    // Quality 100, with no progression. The component count equals the number of samples given.
    return EncodeRowsWithLibjpeg({width, height, components, space, 100, adobe, false}, [&](int, JSAMPLE* row) {
        for (int x = 0; x < width; ++x) std::copy(samples.begin(), samples.end(), row + x * components);
    });
}

TEST(JpegDecode, CmykFilesGiveThePaperColour) {
    struct Case {
        bool adobe;
        std::uint32_t colour;
    };
    // Samples (10, 100, 200, 40). Inverted, they are the paper left by each ink: each
    // channel times 40/255. Plain, they are the inks: (255 - ink) times (255 - 40)/255.
    for (const Case c : {Case{true, Rgb(1, 15, 31)}, Case{false, Rgb(206, 130, 46)}}) {
        std::string error;
        const auto image = DecodeImage(EncodeUniformJpeg(24, 16, JCS_CMYK, {10, 100, 200, 40}, c.adobe), &error);
        ASSERT_TRUE(image) << error;
        // Every pixel holds the same samples, so any position will do.
        const auto colour = static_cast<std::uint32_t>(image->ColourAt(5, 9));
        // A tolerance of one level per channel covers rounding. For example, 100 * 40 / 255 = 15.7
        // is expected as 15.
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR((colour >> shift) & 0xFF, (c.colour >> shift) & 0xFF, 1) << "adobe " << c.adobe;
    }
}

TEST(JpegDecode, DamagedHeaderFailsCleanly) {
    Bytes jpeg = EncodeJpegWithLibjpeg(TestPicture(64, 64), 80);
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_LT(sof, jpeg.size());
    // After the start-of-frame marker come a two-byte length, the precision, a two-byte height, a
    // two-byte width and the component count at offset 9.
    jpeg[sof + 9] = 9;  // component count that does not match the segment length
    std::string error;
    EXPECT_FALSE(DecodeImage(jpeg, &error));
    EXPECT_NE(error.find("JPEG"), std::string::npos);
}

TEST(JpegDecode, ScrambledDataNeverCrashes) {
    const Bytes jpeg = EncodeJpegWithLibjpeg(TestPicture(64, 48), 80);
    // Every seventh byte from offset 2, past the start-of-image marker, is flipped in turn. A
    // decode may succeed or fail, but it must return, and any image it gives must have a positive
    // width.
    for (std::size_t at = 2; at < jpeg.size(); at += 7) {
        Bytes damaged = jpeg;
        damaged[at] ^= 0x5A;
        const auto image = DecodeImage(damaged);
        if (image) {
            EXPECT_GT(image->Width(), 0);
        }
    }
}

TEST(JpegDecode, TwoComponentFileIsRefused) {
    // Neither grey, colour nor CMYK: there is no colour to give its pixels.
    const Bytes jpeg = EncodeUniformJpeg(16, 8, JCS_UNKNOWN, {128, 128}, false);
    std::string error;
    EXPECT_FALSE(DecodeImage(jpeg, &error));
    EXPECT_NE(error.find("JPEG"), std::string::npos);
}

TEST(JpegDecode, HugeDimensionsAreRefusedBeforeDecoding) {
    Bytes jpeg = EncodeJpegWithLibjpeg(TestPicture(16, 16), 80);
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_LT(sof, jpeg.size());
    // The height field is big-endian at offsets 5-6 after the marker, and the width stays 16.
    jpeg[sof + 5] = 0xEA;  // height 60000
    jpeg[sof + 6] = 0x60;
    std::string error;
    EXPECT_FALSE(DecodeImage(jpeg, &error));
    EXPECT_NE(error.find("too large"), std::string::npos);
}

TEST(PngDecode, ReadsColoursAndLaysTransparencyOverWhite) {
    std::string error;
    const auto opaque = DecodeImage(EncodePng(9, 5, false), &error);
    ASSERT_TRUE(opaque) << error;
    EXPECT_EQ(opaque->ColourAt(3, 2), static_cast<std::int32_t>(Rgb(27, 26, 77)));
    const auto clear = DecodeImage(EncodePng(9, 5, true), &error);
    ASSERT_TRUE(clear) << error;
    // A transparent pixel comes back as plain white, with the top byte zero.
    EXPECT_EQ(clear->ColourAt(2, 2), 0x00FFFFFF);                              // transparent: white
    EXPECT_EQ(clear->ColourAt(3, 2), static_cast<std::int32_t>(Rgb(27, 26, 77)));  // opaque
}

TEST(PngDecode, TruncatedAndOversizedFilesFailCleanly) {
    const Bytes png = EncodePng(64, 64, false);
    std::string error;
    EXPECT_FALSE(DecodeImage(Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)), &error));
    EXPECT_FALSE(error.empty());
    Bytes huge = png;
    // The IHDR width starts at byte 16, after the 8-byte signature and the chunk's length and
    // type. The chunk's CRC is left as it was.
    huge[16] = 0;  // IHDR width 0x00010040 = 65600
    huge[17] = 1;
    EXPECT_FALSE(DecodeImage(huge, &error));
}

// The growth of this process's resident memory at its peak while `work` runs. The
// kernel's high-water mark is reset first, so no earlier test can hide the peak.
std::optional<std::int64_t> PeakGrowthBytes(const std::function<void()>& work) {
    // Reads a line such as "VmRSS:   1234 kB". stoll skips the spaces and stops before " kB". A
    // missing key gives -1.
    const auto kibibytes = [](const char* key) -> std::int64_t {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(key)) return std::stoll(line.substr(std::strlen(key)));
        return -1;
    };
    // Writing "5" to clear_refs resets the kernel's peak resident size to the current one. Without
    // /proc the write fails and nullopt tells the caller to skip.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) return std::nullopt;
    const std::int64_t before = kibibytes("VmRSS:");
    work();
    const std::int64_t peak = kibibytes("VmHWM:");
    if (before < 0 || peak < 0) return std::nullopt;
    // Converts the kibibyte figures to bytes.
    return (peak - before) * 1024;
}

// The reflected CRC-32 that PNG chunks carry. 0u - (crc & 1u) is all ones when the low bit is set,
// so the polynomial is XORed only then.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A 74-byte PNG whose header claims width x height RGB pixels and whose image data is
// six zero bytes.
Bytes PngBomb(std::uint32_t width, std::uint32_t height) {
    // The fixed 8-byte PNG signature.
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Each chunk is a big-endian length, the 4-byte type, the data, then a CRC over the type and
    // data only. The sizes give 8 + (12 + 13) + (12 + 17) + 12 = 74 bytes.
    const auto chunk = [&](const char* type, Bytes data) {
        const auto be32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
        };
        be32(static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        be32(Crc32(png.data() + start, png.size() - start));
    };
    Bytes header(13, 0);
    for (int i = 0; i < 4; ++i) {
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The compression, filter and interlace bytes stay zero.
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    chunk("IHDR", header);
    // A zlib stream of one stored block: six zero bytes, then their Adler-32 checksum.
    chunk("IDAT", {0x78, 0x01, 0x01, 0x06, 0x00, 0xF9, 0xFF, 0, 0, 0, 0, 0, 0, 0x00, 0x06, 0x00, 0x01});
    chunk("IEND", {});
    return png;
}

// A JPEG file of `kind` whose frame header claims width x height and whose data stops
// after its first few blocks.
Bytes JpegBomb(JpegKind kind, int width, int height) {
    Bytes jpeg = EncodeJpegWithLibjpeg(TestPicture(64, 64), 80, kind);
    // Baseline files carry a 0xC0 frame header and progressive ones 0xC2. The height and width
    // fields follow at offsets 5-8.
    const std::size_t frame = FindMarker(jpeg, kind == JpegKind::kProgressive ? 0xC2 : 0xC0);
    jpeg[frame + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[frame + 6] = static_cast<std::uint8_t>(height);
    jpeg[frame + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[frame + 8] = static_cast<std::uint8_t>(width);
    // Keeps only 60 bytes from the start of the first scan's header.
    jpeg.resize(FindMarker(jpeg, 0xDA) + 60);
    return jpeg;
}

TEST(DecodeImage, FilesClaimingMoreThanTheyHoldCostWhatTheyHold) {
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;
    };
    // 8000 x 8000 is within the pixel limit: the raster's 256 MB are claimed, never filled.
    const Case cases[] = {
        {"PngBeyondTheLimit", PngBomb(16384, 16384), "too large"},
        {"PngWithinTheLimit", PngBomb(8000, 8000), "damaged PNG"},
        {"JpegWithinTheLimit", JpegBomb(JpegKind::kColour, 8000, 8000), "truncated"},
        {"ProgressiveJpegWithinTheLimit", JpegBomb(JpegKind::kProgressive, 8000, 8000), "truncated"},
    };
    // Confirms the size worked out in PngBomb.
    EXPECT_EQ(cases[0].file.size(), 74u);
    for (const Case& c : cases) {
        std::string error;
        const auto growth = PeakGrowthBytes([&] { EXPECT_FALSE(DecodeImage(c.file, &error)) << c.name; });
        // GTEST_SKIP leaves the whole test, not just this case.
        if (!growth) GTEST_SKIP() << "this system does not report peak memory";
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // 16 << 20 is 16 MiB.
        EXPECT_LT(*growth, 16 << 20) << c.name;
    }
}

TEST(DecodeImage, PixelLimitIsAnA3PageAt600DpiWithAMargin) {
    // 7016 x 9921 is an A3 page at 600 dpi. 7200 x 11000 (79.2 million pixels) passes while 9000 x
    // 9000 (81 million) does not, so the limit lies between them.
    EXPECT_TRUE(ImageSizeAcceptable(7016, 9921));
    EXPECT_TRUE(ImageSizeAcceptable(7200, 11000));
    EXPECT_FALSE(ImageSizeAcceptable(9000, 9000));
    // One side over kMaxImageSide is refused even when the area is tiny.
    EXPECT_FALSE(ImageSizeAcceptable(kMaxImageSide + 1, 10));
}

TEST(LoadImageFile, RefusesMissingAndUnknownFiles) {
    test::TempHome home(false);
    std::string error;
    EXPECT_FALSE(LoadImageFile(home / "missing.jpg", &error));
    EXPECT_FALSE(error.empty());
    test::WriteBytes(home / "text.jpg", "hello");
    EXPECT_FALSE(LoadImageFile(home / "text.jpg", &error));
    // An unrecognised file is refused with an error that names the file.
    EXPECT_NE(error.find("text.jpg"), std::string::npos);
    test::WriteBytes(home / "empty.bmp", "");
    EXPECT_FALSE(LoadImageFile(home / "empty.bmp", &error));
}

}  // namespace
}  // namespace veltora
