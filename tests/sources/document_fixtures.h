#pragma once
// Small PDF and TIFF documents made from rasters, for the tests of document input.
#include <filesystem>
#include <string>
#include <vector>

#include "recognition/raster.h"

namespace veltora::test {

struct PdfDesign {
    double dpi = 200;                // each image fills its page at this resolution
    bool passwordProtected = false;  // opens only with a password no one knows
    double pageSidePoints = 0;       // when above 0, every page is a square of this side
};

// A PDF document with one page per image (grey when every pixel is grey, else colour),
// each image a compressed stream drawn over the whole page.
std::string PdfOfImages(const std::vector<Raster>& pages, const PdfDesign& design = {});

enum class TiffLayout {
    kGreyDeflate,   // 8-bit grey, one strip per 16 rows, compressed
    kColourLzw,     // 8-bit RGB, LZW
    kBilevelFax,    // 1-bit black and white, CCITT group 4, min-is-white
    kGreyTiled,     // 8-bit grey in 64 x 64 tiles
};

// A TIFF document with one directory per image, written with libtiff. False when it
// cannot be written.
bool WriteTiff(const std::filesystem::path& file, const std::vector<Raster>& pages,
               TiffLayout layout = TiffLayout::kGreyDeflate);

// A grey raster with a pattern that tells its pages, rows and columns apart.
Raster PatternPage(int width, int height, int page);

}  // namespace veltora::test
