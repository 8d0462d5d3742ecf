// TIFF pages (one per directory) through libtiff, in any layout libtiff's RGBA reader
// takes: bilevel fax pages, grey, palette and colour, striped or tiled, compressed.
#include <tiffio.h>

#include <cstdarg>
#include <cstdio>

#include "recognition/image_file.h"
#include "sources/document_pages.h"

namespace veltora {

namespace {

// libtiff's messages for one file, kept instead of written to the terminal.
struct TiffMessages {
    std::string firstError;
};

int KeepError(TIFF*, void* data, const char* module, const char* format, va_list arguments) {
    auto& messages = *static_cast<TiffMessages*>(data);
    if (messages.firstError.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, arguments);
        messages.firstError = std::string(module ? module : "TIFF") + ": " + text;
    }
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

class TiffPages final : public DocumentPages {
public:
    TiffPages(TiffHandle tiff, std::unique_ptr<TiffMessages> messages, int pages)
        : messages_(std::move(messages)), tiff_(std::move(tiff)), pages_(pages) {}

    int PageCount() const override { return pages_; }

    std::optional<Raster> Page(int index, std::string& error) override {
        const std::string page = "page " + std::to_string(index + 1);
        messages_->firstError.clear();
        // The next directory is read from where the last one ended; any other is sought.
        const auto wanted = static_cast<tdir_t>(index);
        const bool selected = TIFFCurrentDirectory(tiff_.get()) + 1 == wanted ? TIFFReadDirectory(tiff_.get()) == 1
                                                                              : TIFFSetDirectory(tiff_.get(), wanted) == 1;
        std::uint32_t width = 0, height = 0;
        if (!selected || TIFFGetField(tiff_.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
            TIFFGetField(tiff_.get(), TIFFTAG_IMAGELENGTH, &height) != 1) {
            error = page + " cannot be read" + Detail();
            return std::nullopt;
        }
        if (!ImageSizeAcceptable(width, height)) {
            error = page + " is too large or has no pixels: " + std::to_string(width) + " x " + std::to_string(height);
            return std::nullopt;
        }
        char reason[1024] = "";
        if (TIFFRGBAImageOK(tiff_.get(), reason) != 1) {
            error = page + " cannot be read: " + reason;
            return std::nullopt;
        }
        // libtiff's 0xAABBGGRR pixels are the raster's own layout, so it fills the raster.
        Raster image = Raster::ForOverwrite(static_cast<int>(width), static_cast<int>(height), Raster{});
        if (TIFFReadRGBAImageOriented(tiff_.get(), width, height, image.Row(0), ORIENTATION_TOPLEFT, 1) != 1) {
            error = page + " is damaged" + Detail();
            return std::nullopt;
        }
        return image;
    }

private:
    std::string Detail() const { return messages_->firstError.empty() ? "" : ": " + messages_->firstError; }

    std::unique_ptr<TiffMessages> messages_;  // outlives the handle that reports to it
    TiffHandle tiff_;
    int pages_;
};

}  // namespace

OpenedDocument OpenTiffDocument(const std::filesystem::path& file) {
    auto messages = std::make_unique<TiffMessages>();
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                               TIFFOpenOptionsFree);
    // No single block libtiff takes for a page may exceed what the largest acceptable
    // page needs, whatever a hostile file's tags claim.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxImagePixels * 4);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepError, messages.get());
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreWarning, nullptr);

    OpenedDocument opened;
    TiffHandle tiff(TIFFOpenExt(file.c_str(), "r", options.get()));
    if (!tiff) {
        opened.problem = DocumentProblem::kDamaged;
        opened.error = "damaged TIFF document" + (messages->firstError.empty() ? "" : ": " + messages->firstError);
        return opened;
    }
    // Counting walks the chain of directories; a broken link ends it, and the pages
    // before it can still be read.
    const int pages = TIFFNumberOfDirectories(tiff.get());
    if (!messages->firstError.empty()) {
        opened.problem = DocumentProblem::kDamaged;
        opened.error = "damaged TIFF document: " + messages->firstError;
    }
    if (pages >= 1 && TIFFSetDirectory(tiff.get(), 0) == 1)
        opened.pages = std::make_unique<TiffPages>(std::move(tiff), std::move(messages), pages);
    else if (opened.problem == DocumentProblem::kNone)
        opened = {nullptr, DocumentProblem::kDamaged, "the TIFF document has no pages"};
    return opened;
}

}  // namespace veltora
