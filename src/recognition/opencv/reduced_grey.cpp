// A few hundred thousand grey levels per sheet, so four blocks are taken at once in OpenCV's
// portable vector types, with GreyOf's exact weights and rounding; the blocks left over at
// the right edge, and a factor of 1, go pixel by pixel.
#include "recognition/opencv/reduced_grey.h"

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

#include <cstring>

#include "recognition/grey_level.h"

namespace veltora {
namespace {

// The block's two central rows and columns start here.
int FirstCentral(int f) { return f / 2 - (f > 1 ? 1 : 0); }

std::uint8_t BlockGrey(const Raster& image, int f, int x, int y) {
    const int a = FirstCentral(f), b = f / 2;
    const int x0 = x * f, y0 = y * f;
    const int sum = GreyOf(image.ColourAt(x0 + a, y0 + a)) + GreyOf(image.ColourAt(x0 + b, y0 + a)) +
                    GreyOf(image.ColourAt(x0 + a, y0 + b)) + GreyOf(image.ColourAt(x0 + b, y0 + b));
    return static_cast<std::uint8_t>((sum + 2) / 4);
}

constexpr short Weight(std::uint32_t w) { return static_cast<short>(w); }

// GreyOf of four pixels 0xXXBBGGRR. Red and blue, and green and the padding byte, are
// paired in 16-bit halves so that one multiply-and-add per pair weighs them.
cv::v_int32x4 Grey(const cv::v_uint32x4& pixels) {
    const cv::v_uint32x4 lowBytes = cv::v_setall_u32(0x00FF00FFu);
    const cv::v_int16x8 redBlue = cv::v_reinterpret_as_s16(pixels & lowBytes);
    const cv::v_int16x8 greenPadding = cv::v_reinterpret_as_s16((pixels >> 8) & lowBytes);
    const cv::v_int16x8 redBlueWeights(Weight(kRedWeight), Weight(kBlueWeight), Weight(kRedWeight), Weight(kBlueWeight),
                                       Weight(kRedWeight), Weight(kBlueWeight), Weight(kRedWeight), Weight(kBlueWeight));
    const cv::v_int16x8 greenWeights(Weight(kGreenWeight), 0, Weight(kGreenWeight), 0, Weight(kGreenWeight), 0,
                                     Weight(kGreenWeight), 0);
    const cv::v_int32x4 sum = cv::v_dotprod(redBlue, redBlueWeights) + cv::v_dotprod(greenPadding, greenWeights);
    // Just under one half, plus one when the whole part is odd: halves to even.
    return (sum + cv::v_setall_s32(0x3FFF) + ((sum >> 15) & cv::v_setall_s32(1))) >> 15;
}

// Blocks x .. x + 3 of the row of blocks whose central rows are `upper` and `lower`, each
// already advanced to the first block's first central pixel.
void FourBlockGreys(const std::uint32_t* upper, const std::uint32_t* lower, int f, std::uint8_t* out) {
    const auto block = [&](int k) { return cv::v_combine_low(cv::v_load_low(upper + k * f), cv::v_load_low(lower + k * f)); };
    cv::v_uint32x4 blocks[4] = {block(0), block(1), block(2), block(3)};
    cv::v_uint32x4 first, second, third, fourth;  // each the same central pixel of the four blocks
    cv::v_transpose4x4(blocks[0], blocks[1], blocks[2], blocks[3], first, second, third, fourth);
    const cv::v_int32x4 sum = Grey(first) + Grey(second) + Grey(third) + Grey(fourth);
    const cv::v_int16x8 means = cv::v_pack((sum + cv::v_setall_s32(2)) >> 2, cv::v_setall_s32(0));
    const std::uint32_t bytes = cv::v_reinterpret_as_u32(cv::v_pack_u(means, means)).get0();
    std::memcpy(out, &bytes, 4);
}

}  // namespace

GreyImage ReducedGrey(const Raster& image, int factor) {
    const int f = factor;
    GreyImage reduced{image.Width() / f, image.Height() / f, {}};
    reduced.grey.resize(static_cast<std::size_t>(reduced.width) * static_cast<std::size_t>(reduced.height));
    const int vectorWidth = f > 1 ? reduced.width / 4 * 4 : 0;  // a factor of 1 has one central pixel
    const int first = FirstCentral(f);
    for (int y = 0; y < reduced.height; ++y) {
        std::uint8_t* out = reduced.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(reduced.width);
        const std::uint32_t* upper = image.Row(y * f + first) + first;
        const std::uint32_t* lower = upper + image.Width();
        // The next row of blocks is asked for while this one is weighed: a sheet just decoded
        // is larger than the caches, and these reads would otherwise wait on memory.
        const std::ptrdiff_t ahead = y + 1 < reduced.height ? static_cast<std::ptrdiff_t>(f) * image.Width() : 0;
        for (int x = 0; x < vectorWidth; x += 4) {
            for (int k = 0; k < 4 * f; k += 16) {
                __builtin_prefetch(upper + x * f + k + ahead);
                __builtin_prefetch(lower + x * f + k + ahead);
            }
            FourBlockGreys(upper + x * f, lower + x * f, f, out + x);
        }
        for (int x = vectorWidth; x < reduced.width; ++x) out[x] = BlockGrey(image, f, x, y);
    }
    return reduced;
}

}  // namespace veltora
