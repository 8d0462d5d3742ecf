// The rescue's reduced copy of a picture, whose grey levels are taken four pixels at a time
// in vector code: every block must hold what GreyOf gives pixel by pixel.
#include <gtest/gtest.h>

#include <random>

#include "recognition/grey_level.h"
#include "recognition/opencv/reduced_grey.h"

namespace veltora {
namespace {

// The mean grey of the block's four central pixels, read one by one.
int ExpectedBlock(const Raster& image, int f, int x, int y) {
    const int a = f / 2 - (f > 1 ? 1 : 0), b = f / 2;
    const int sum = GreyOf(image.ColourAt(x * f + a, y * f + a)) + GreyOf(image.ColourAt(x * f + b, y * f + a)) +
                    GreyOf(image.ColourAt(x * f + a, y * f + b)) + GreyOf(image.ColourAt(x * f + b, y * f + b));
    return (sum + 2) / 4;
}

void ExpectReducedAsPixelByPixel(const Raster& image, int f) {
    const GreyImage reduced = ReducedGrey(image, f);
    ASSERT_EQ(reduced.width, image.Width() / f);
    ASSERT_EQ(reduced.height, image.Height() / f);
    int wrong = 0;
    for (int y = 0; y < reduced.height; ++y)
        for (int x = 0; x < reduced.width; ++x)
            wrong += reduced.grey[static_cast<std::size_t>(y * reduced.width + x)] != ExpectedBlock(image, f, x, y);
    EXPECT_EQ(wrong, 0) << "factor " << f;
}

// Random colours, and a random fourth byte, which every reader must ignore.
TEST(ReducedGrey, EveryBlockIsTheMeanGreyOfItsFourCentralPixels) {
    Raster image(203, 117);
    std::mt19937 random(7);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] = static_cast<std::uint32_t>(random());
    // Odd and even factors; widths that leave blocks over after whole fours of them.
    for (const int f : {1, 2, 3, 4, 5, 8, 9, 50}) ExpectReducedAsPixelByPixel(image, f);
}

TEST(ReducedGrey, WeighsEveryImageColourAsGreyOfDoes) {
    Raster image(4096, 4096);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] = static_cast<std::uint32_t>(y * 4096 + x);
    ExpectReducedAsPixelByPixel(image, 2);
}

}  // namespace
}  // namespace veltora
