#pragma once
// Multi-page documents a scanner makes, PDF and TIFF, read one page at a time as sheet
// images. The format is told by the file's first bytes. Hostile files are refused with a
// reason, never read past their end, and a page whose size is not acceptable as a sheet
// image (ImageSizeAcceptable) is refused before anything of its size is allocated.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "recognition/raster.h"

namespace veltora {

// PDF pages are drawn at the resolution sheets are usually scanned at, in grey.
inline constexpr double kDocumentPageDpi = 200.0;

class DocumentPages {
public:
    virtual ~DocumentPages() = default;
    // The pages the document holds (for a damaged TIFF, those before the damage).
    virtual int PageCount() const = 0;
    // Page `index` (0-based, below PageCount) as an image, or nothing with the reason.
    // Pages are best read in order.
    virtual std::optional<Raster> Page(int index, std::string& error) = 0;
};

enum class DocumentProblem {
    kNone,
    kDamaged,            // not a PDF or TIFF document, or damaged; some pages may still be read
    kPasswordProtected,  // a PDF that opens only with a password: no page can be read
};

struct OpenedDocument {
    std::unique_ptr<DocumentPages> pages;  // null when no page can be read
    DocumentProblem problem = DocumentProblem::kNone;
    std::string error;  // the reason when there is a problem
};

OpenedDocument OpenDocument(const std::filesystem::path& file);

// Opens PDF and TIFF files respectively, whatever their first bytes.
OpenedDocument OpenPdfDocument(const std::filesystem::path& file);
OpenedDocument OpenTiffDocument(const std::filesystem::path& file);

}  // namespace veltora
