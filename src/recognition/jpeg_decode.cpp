// JPEG through libjpeg-turbo. libjpeg reports fatal errors by calling error_exit, which by
// default ends the process; ours jumps back here instead. A premature end of data is only a
// warning to libjpeg (it pads the picture with grey); we refuse such a file, because a
// file still being written by a scanner must fail to load so that it is tried again.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "recognition/image_decoders.h"

namespace veltora::detail {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool truncated = false;
};

void ExitByJump(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void NoteMessage(j_common_ptr info, int level) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && manager->base.msg_code == JWRN_JPEG_EOF) manager->truncated = true;
}

// A file of several scans is read whole before its first row, one band of blocks after
// another; once its data has run out, the bands left are not read at all.
void AbandonTruncated(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    if (manager->truncated) std::longjmp(manager->jump, 1);
}

std::string MessageOf(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, text);
    return text;
}

// Adobe writes CMYK inverted (0 = full ink); other writers do not. The four samples of a
// pixel arrive in the raster's own pixel, which the colour then replaces.
template <bool kInverted>
void CmykRowToColours(std::uint32_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        const auto* p = reinterpret_cast<const JSAMPLE*>(row + x);
        const unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        auto paper = [](unsigned sample) { return kInverted ? sample : 255u - sample; };
        const unsigned white = paper(k);
        row[x] = (paper(y) * white / 255u) << 16 | (paper(m) * white / 255u) << 8 | paper(c) * white / 255u;
    }
}

// Rows handed to libjpeg in one call: a whole row group of a file with 2 x 2 subsampled
// colour, the most it gives at once.
constexpr int kRowsPerRead = 16;

// A longjmp skips destructors, so every object with one lives here, owned by the caller
// of setjmp, never as an automatic variable of a function libjpeg may jump out of.
struct DecodeState {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    std::optional<Raster> image;
    std::string error;
};

void Decode(DecodeState& s, std::span<const std::uint8_t> bytes, const RasterSupply& supply) {
    jpeg_mem_src(&s.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&s.info, TRUE);
    if (s.errors.truncated) {
        s.error = "truncated JPEG file";
        return;
    }
    // libjpeg writes R, G, B and a filler byte per pixel, the raster's own layout, and
    // spreads a grey file's level over R, G and B itself. CMYK it cannot convert: the four
    // samples land in the raster and become a colour there, row by row.
    const bool cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    s.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBX;
    jpeg_calc_output_dimensions(&s.info);
    s.image = AllocateRaster("JPEG", s.info.output_width, s.info.output_height, bytes.size(), supply, s.error);
    if (!s.image) return;
    jpeg_start_decompress(&s.info);
    const auto toColours = s.info.saw_Adobe_marker ? CmykRowToColours<true> : CmykRowToColours<false>;
    const int width = s.image->Width();
    const int height = s.image->Height();
    JSAMPROW rows[kRowsPerRead];
    while (!s.errors.truncated && s.info.output_scanline < s.info.output_height) {
        const int first = static_cast<int>(s.info.output_scanline);
        const int count = std::min(kRowsPerRead, height - first);
        for (int i = 0; i < count; ++i) rows[i] = reinterpret_cast<JSAMPROW>(s.image->Row(first + i));
        const int read = static_cast<int>(jpeg_read_scanlines(&s.info, rows, static_cast<JDIMENSION>(count)));
        if (cmyk)
            for (int y = first; y < first + read; ++y) toColours(s.image->Row(y), width);
    }
    if (!s.errors.truncated) jpeg_finish_decompress(&s.info);
    if (s.errors.truncated) {
        s.error = "truncated JPEG file";
        s.image.reset();
    }
}

}  // namespace

std::optional<Raster> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string& error,
                                 const RasterSupply& supply) {
    auto state = std::make_unique<DecodeState>();
    DecodeState& s = *state;
    s.info.err = jpeg_std_error(&s.errors.base);
    s.errors.base.error_exit = ExitByJump;
    s.errors.base.emit_message = NoteMessage;
    if (setjmp(s.errors.jump) != 0) {
        error = s.errors.truncated ? "truncated JPEG file"
                                   : "damaged JPEG file: " + MessageOf(reinterpret_cast<j_common_ptr>(&s.info));
        jpeg_destroy_decompress(&s.info);
        return std::nullopt;
    }
    jpeg_create_decompress(&s.info);
    s.progress.progress_monitor = AbandonTruncated;
    s.info.progress = &s.progress;
    Decode(s, bytes, supply);
    jpeg_destroy_decompress(&s.info);
    if (!s.image) error = s.error;
    return std::move(s.image);
}

}  // namespace veltora::detail
