// The rescue's reduced copy of a picture, whose grey levels are taken four blocks at a time
// in vector code: every block must hold what GreyOf gives pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "recognition/grey_level.h"
#include "recognition/opencv/reduced_grey.h"

namespace veltora {
namespace {

// The mean grey of the (at most) four central pixels of the block's middle row, read one by
// one.
int ExpectedBlock(const Raster& image, int f, int x, int y) {
    const int count = std::min(f, 4), first = (f - count) / 2;
    int sum = 0;
    for (int k = 0; k < count; ++k) sum += GreyOf(image.ColourAt(x * f + first + k, y * f + f / 2));
    return (sum + count / 2) / count;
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
TEST(ReducedGrey, EveryBlockIsTheMeanGreyOfTheCentralPixelsOfItsMiddleRow) {
    Raster image(203, 117);
    std::mt19937 random(7);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] = static_cast<std::uint32_t>(random());
    // Odd and even factors; widths that leave blocks over after whole fours of them.
    for (const int f : {1, 2, 3, 4, 5, 8, 9, 50}) ExpectReducedAsPixelByPixel(image, f);
}

TEST(ReducedGrey, WeighsEveryImageColourAsGreyOfDoes) {
    // A factor of four reads every pixel of each block's middle row, row 2 of every four.
    Raster image(4096, 4 * 4096);
    for (int r = 0; r < 4096; ++r)
        for (int x = 0; x < image.Width(); ++x) image.Row(4 * r + 2)[x] = static_cast<std::uint32_t>(r * 4096 + x);
    ExpectReducedAsPixelByPixel(image, 4);
}

}  // namespace
}  // namespace veltora
