/*
 * Chooses the reader for a scanned document from its first kilobyte: TIFF signatures must begin
 * the file, while the PDF marker may appear anywhere in that kilobyte. A file matching neither is
 * refused as damaged, with a message that tells apart a file that would not open, an empty one and
 * an unknown format.
 */
#include "sources/document_pages.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace veltora {

namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

}  // namespace

OpenedDocument OpenDocument(const std::filesystem::path& file) {
    std::array<char, 1024> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    // Short files fill less than the buffer, so only gcount bytes are examined.
    const std::string_view bytes(head.data(), static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // Little- and big-endian TIFF, and BigTIFF.
    for (std::string_view magic : {std::string_view("II*\0", 4), std::string_view("MM\0*", 4),
                                   std::string_view("II+\0", 4), std::string_view("MM\0+", 4)}) {
        if (StartsWith(bytes, magic)) return OpenTiffDocument(file);
    }
    // A PDF header may follow some bytes of junk within the first kilobyte.
    if (bytes.find("%PDF-") != std::string_view::npos) return OpenPdfDocument(file);
    OpenedDocument refused;
    refused.problem = DocumentProblem::kDamaged;
    // A failed open also yields no bytes, so the open check comes before the empty check.
    refused.error = !in.is_open()    ? "cannot open " + file.string()
                    : bytes.empty() ? "empty file"
                                    : "not a PDF or TIFF document";
    return refused;
}

}  // namespace veltora
