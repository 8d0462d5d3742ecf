/*
 * Builds small PDF and TIFF documents in memory or on disk from rasters, and makes patterned grey
 * pages to fill them. PdfOfImages assembles a PDF by hand: each object is appended in numbered
 * order while its byte offset is recorded, and those offsets become the cross-reference table the
 * trailer points to. Each page's pixels go through AllGrey, Samples and Deflated to become one
 * compressed image stream, one or three bytes per pixel. WriteTiff instead hands each raster to
 * libtiff as one directory, in strips or tiles according to the layout. PatternPage supplies grey
 * checkerboards that differ per page.
 */
#include "document_fixtures.h"

#include <tiffio.h>
#include <zlib.h>

#include <memory>

namespace veltora::test {

namespace {

// True when each pixel's three low bytes are equal. A raster with no pixels counts as grey because
// the loops never run. PdfOfImages uses the result to choose a one-byte grey image over three-byte
// colour.
bool AllGrey(const Raster& image) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t c = static_cast<std::uint32_t>(image.ColourAt(x, y));
            if ((c & 0xFF) != ((c >> 8) & 0xFF) || (c & 0xFF) != ((c >> 16) & 0xFF)) return false;
        }
    return true;
}

// Rows of one (grey) or three (RGB) bytes per pixel.
std::string Samples(const Raster& image, bool grey) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * (grey ? 1 : 3));
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const auto c = static_cast<std::uint32_t>(image.ColourAt(x, y));
            // The low byte comes first, then bits 8 to 15 and 16 to 23, the same order WriteTiff
            // uses for RGB rows. A grey page keeps only the low byte, which AllGrey has shown
            // equals the other two.
            bytes += static_cast<char>(c);
            if (!grey) {
                bytes += static_cast<char>(c >> 8);
                bytes += static_cast<char>(c >> 16);
            }
        }
    return bytes;
}

std::string Deflated(const std::string& bytes) {
    // compressBound gives the largest output compress2 can produce, so the buffer is big enough.
    // compress2 then overwrites size with the bytes actually written, and the resize trims the
    // rest.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_SPEED);
    out.resize(size);
    return out;
}

// Fixed four decimals keep PDF numbers out of exponent form. A 160-pixel side at 200 dpi gives 160
// × 72 / 200 = 57.6, written as 57.6000.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

std::string PdfOfImages(const std::vector<Raster>& pages, const PdfDesign& design) {
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;  // of objects 1, 2, ...
    // Each call numbers its object by its position, so the order of calls below must match the
    // numbers that references like 2 0 R and 3 + 3p expect. The byte offset it records is what the
    // xref table lists.
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto stream = [](const std::string& dictionary, const std::string& data) {
        // /Length counts only the data bytes, not the newlines around them.
        return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    };
    // Objects 1 catalogue, 2 page tree, then per page: page, contents, image.
    std::string kids;
    // Page p's page object is 3 + 3p, its contents 4 + 3p and its image 5 + 3p. For two pages the
    // kids are 3 0 R and 6 0 R.
    for (std::size_t p = 0; p < pages.size(); ++p) kids += std::to_string(3 + 3 * p) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Raster& image = pages[p];
        // Without a fixed side, a page spans the image at design.dpi: 160 pixels at 200 dpi is
        // 57.6 points wide, so a reader drawing at 200 dpi gets 160 pixels back.
        const double width = design.pageSidePoints > 0 ? design.pageSidePoints : image.Width() * 72.0 / design.dpi;
        const double height = design.pageSidePoints > 0 ? design.pageSidePoints : image.Height() * 72.0 / design.dpi;
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width) + " " + Number(height) +
               "] /Resources << /XObject << /Im " + std::to_string(5 + 3 * p) + " 0 R >> >> /Contents " +
               std::to_string(4 + 3 * p) + " 0 R >>");
        // The cm matrix scales the image's unit square to the whole page, and q and Q keep that
        // scaling inside this stream.
        object(stream("", "q " + Number(width) + " 0 0 " + Number(height) + " 0 0 cm /Im Do Q"));
        const bool grey = AllGrey(image);
        object(stream("/Type /XObject /Subtype /Image /Width " + std::to_string(image.Width()) + " /Height " +
                          std::to_string(image.Height()) + " /ColorSpace " + (grey ? "/DeviceGray" : "/DeviceRGB") +
                          " /BitsPerComponent 8 /Filter /FlateDecode",
                      Deflated(Samples(image, grey))));
    }
    std::string trailerExtra;
    if (design.passwordProtected) {
        // The standard security handler with check values no password matches.
        object("<< /Filter /Standard /V 1 /R 2 /P -4 /O <" + std::string(64, 'A') + "> /U <" + std::string(64, '5') +
               "> >>");
        // The encryption dictionary is the last object written, so its number is the current
        // count. The trailer points at it together with a file ID.
        trailerExtra = " /Encrypt " + std::to_string(offsets.size()) + " 0 R /ID [<" + std::string(32, '1') + "> <" +
                       std::string(32, '1') + ">]";
    }
    const std::size_t xref = pdf.size();
    // Object 0 is the free head of the table, so the count is one more than the objects written.
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[24];
        // Each entry is exactly 20 bytes: a ten-digit offset, generation 00000 and n, the fixed
        // width xref lines require.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R" + trailerExtra +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

bool WriteTiff(const std::filesystem::path& file, const std::vector<Raster>& pages, TiffLayout layout) {
    // The deleter closes the file on every return, including the early false returns after a
    // failed write.
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(file.c_str(), "w"), TIFFClose);
    if (!tiff) return false;
    for (const Raster& image : pages) {
        TIFF* t = tiff.get();
        const auto width = static_cast<std::uint32_t>(image.Width());
        const auto height = static_cast<std::uint32_t>(image.Height());
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 200.0);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, 200.0);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // The two remaining layouts, grey deflate and grey tiled, share one grey byte per pixel,
        // MINISBLACK and deflate.
        const bool colour = layout == TiffLayout::kColourLzw;
        const bool bilevel = layout == TiffLayout::kBilevelFax;
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, colour ? 3 : 1);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bilevel ? 1 : 8);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC,
                     colour ? PHOTOMETRIC_RGB : bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
        TIFFSetField(t, TIFFTAG_COMPRESSION,
                     colour ? COMPRESSION_LZW : bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_ADOBE_DEFLATE);
        // Tiles are addressed by their top-left corner, stepping 64 pixels each way. Each tile
        // buffer takes the low byte of every pixel.
        if (layout == TiffLayout::kGreyTiled) {
            TIFFSetField(t, TIFFTAG_TILEWIDTH, 64);
            TIFFSetField(t, TIFFTAG_TILELENGTH, 64);
            std::vector<std::uint8_t> tile(64 * 64);
            for (std::uint32_t ty = 0; ty < height; ty += 64)
                for (std::uint32_t tx = 0; tx < width; tx += 64) {
                    for (int y = 0; y < 64; ++y)
                        for (int x = 0; x < 64; ++x)
                            tile[static_cast<std::size_t>(y * 64 + x)] =
                                static_cast<std::uint8_t>(image.ColourAt(static_cast<int>(tx) + x, static_cast<int>(ty) + y));
                    if (TIFFWriteTile(t, tile.data(), tx, ty, 0, 0) < 0) return false;
                }
        } else {
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
            // Bilevel rows pack eight pixels per byte, rounding up, so a 71-pixel row takes (71 +
            // 7) / 8 = 9 bytes. Colour takes three bytes per pixel and grey one.
            const std::size_t rowBytes = bilevel ? (width + 7) / 8 : width * (colour ? 3 : 1);
            std::vector<std::uint8_t> row(rowBytes);
            for (std::uint32_t y = 0; y < height; ++y) {
                // Bilevel pixels are ORed into the row, so without clearing, bits from the
                // previous row would stay set.
                std::fill(row.begin(), row.end(), 0);
                for (std::uint32_t x = 0; x < width; ++x) {
                    const auto c = static_cast<std::uint32_t>(image.ColourAt(static_cast<int>(x), static_cast<int>(y)));
                    if (bilevel) {
                        // Pixels darker than 128 in their low byte become set bits, most
                        // significant first, so x = 9 sets bit 0x40 of byte 1.
                        if ((c & 0xFF) < 128) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));  // 1 is black
                    } else if (colour) {
                        row[3 * x] = static_cast<std::uint8_t>(c);
                        row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
                        row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
                    } else {
                        row[x] = static_cast<std::uint8_t>(c);
                    }
                }
                if (TIFFWriteScanline(t, row.data(), y, 0) < 0) return false;
            }
        }
        // Writing the directory ends this page, so the next raster starts a new one.
        if (!TIFFWriteDirectory(t)) return false;
    }
    return true;
}

Raster PatternPage(int width, int height, int page) {
    Raster image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The 8 × 8 squares alternate between white and (40 × page) mod 200, and adding page
            // flips which squares are white. Page 1 gives grey 40 at (0, 0), and page 5 gives 0,
            // black.
            const auto grey = static_cast<std::uint32_t>(((x / 8 + y / 8 + page) % 2 == 0) ? 255 : (40 * page) % 200);
            // Multiplying by 0x010101 copies the grey into all three low bytes, so AllGrey accepts
            // the page.
            image.SetPixel(x, y, grey * 0x010101u);
        }
    return image;
}

}  // namespace veltora::test
