// A few hundred thousand grey levels per sheet, so four blocks are taken at once in OpenCV's
// portable vector types, with GreyOf's exact weights and rounding; the blocks left over at
// the right edge, and factors below four, go pixel by pixel.
#include "recognition/opencv/reduced_grey.h"

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>
#include <cstring>

#include "recognition/grey_level.h"

namespace veltora {
namespace {

constexpr int kPixelsPerBlock = 4;

// The block's pixels read: its middle row, and that row's central columns from here.
int PixelsRead(int f) { return std::min(f, kPixelsPerBlock); }
int FirstColumn(int f) { return (f - PixelsRead(f)) / 2; }

std::uint8_t BlockGrey(const std::uint32_t* pixels, int count) {
    int sum = 0;
    for (int k = 0; k < count; ++k) sum += GreyOf(static_cast<std::int32_t>(pixels[k] & 0x00FFFFFFu));
    return static_cast<std::uint8_t>((sum + count / 2) / count);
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

// Four whole blocks of one row of blocks, `pixels` already advanced to the first block's
// first pixel read (factor at least four).
void FourBlockGreys(const std::uint32_t* pixels, int f, std::uint8_t* out) {
    cv::v_uint32x4 blocks[4] = {cv::v_load(pixels), cv::v_load(pixels + f), cv::v_load(pixels + 2 * f),
                                cv::v_load(pixels + 3 * f)};
    cv::v_uint32x4 first, second, third, fourth;  // each the same pixel of the four blocks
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
    const int count = PixelsRead(f);
    const int vectorWidth = count == kPixelsPerBlock ? reduced.width / 4 * 4 : 0;
    for (int y = 0; y < reduced.height; ++y) {
        std::uint8_t* out = reduced.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(reduced.width);
        const std::uint32_t* row = image.Row(y * f + f / 2) + FirstColumn(f);
        // The next row of blocks is asked for while this one is weighed: a sheet just decoded
        // is larger than the caches, and these reads would otherwise wait on memory.
        const std::ptrdiff_t ahead = y + 1 < reduced.height ? static_cast<std::ptrdiff_t>(f) * image.Width() : 0;
        for (int x = 0; x < vectorWidth; x += 4) {
            for (int k = 0; k < 4 * f; k += 16) __builtin_prefetch(row + x * f + k + ahead);
            FourBlockGreys(row + x * f, f, out + x);
        }
        for (int x = vectorWidth; x < reduced.width; ++x) out[x] = BlockGrey(row + x * f, count);
    }
    return reduced;
}

}  // namespace veltora
