// PDF pages through poppler's C++ interface, drawn in grey at kDocumentPageDpi.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>
#include <mutex>

#include "recognition/image_file.h"
#include "sources/document_pages.h"

namespace veltora {

namespace {

// poppler writes its complaints about damaged files to the terminal; the reader reports
// what matters itself.
void SilencePoppler() {
    static std::once_flag once;
    // call_once installs the silent handler once even when several documents are opened
    // concurrently.
    std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

// Owns the poppler document; the renderer is set up once in the constructor and reused for every
// page.
class PdfPages final : public DocumentPages {
public:
    explicit PdfPages(std::unique_ptr<poppler::document> document) : document_(std::move(document)) {
        renderer_.set_image_format(poppler::image::format_gray8);
        renderer_.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    }

    int PageCount() const override { return document_->pages(); }

    std::optional<Raster> Page(int index, std::string& error) override {
        // create_page returns an owned page, which the unique_ptr frees on every return path.
        const std::unique_ptr<poppler::page> page(document_->create_page(index));
        if (!page) {
            error = "page " + std::to_string(index + 1) + " cannot be read";
            return std::nullopt;
        }
        // The size is known before drawing, so an absurd page costs nothing.
        const poppler::rectf box = page->page_rect();
        // PDF sizes are in points of 1/72 inch; an A4 page of 595.28 x 841.89 points at 200 dpi
        // gives ceil(1653.6) = 1654 by ceil(2338.6) = 2339 pixels.
        const double width = std::ceil(box.width() * kDocumentPageDpi / 72.0);
        const double height = std::ceil(box.height() * kDocumentPageDpi / 72.0);
        // The checks run in double before the casts so that huge sizes cannot overflow; the
        // negated form also rejects NaN.
        if (!(width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide) ||
            !ImageSizeAcceptable(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height))) {
            error = "page " + std::to_string(index + 1) + " is too large or has no size: " + std::to_string(box.width()) +
                    " x " + std::to_string(box.height()) + " points";
            return std::nullopt;
        }
        const poppler::image drawn = renderer_.render_page(page.get(), kDocumentPageDpi, kDocumentPageDpi);
        // The drawn image is checked again because its size and format come from poppler, not from
        // the estimate.
        if (!drawn.is_valid() || drawn.format() != poppler::image::format_gray8 ||
            !ImageSizeAcceptable(drawn.width(), drawn.height())) {
            error = "page " + std::to_string(index + 1) + " cannot be drawn";
            return std::nullopt;
        }
        Raster image = Raster::ForOverwrite(drawn.width(), drawn.height(), Raster{});
        for (int y = 0; y < drawn.height(); ++y) {
            const auto* grey = reinterpret_cast<const std::uint8_t*>(drawn.const_data()) +
                               static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.bytes_per_row());
            std::uint32_t* row = image.Row(y);
            // Multiplying by 0x010101 copies the grey byte into the three low bytes, e.g. 0x80
            // becomes 0x808080.
            for (int x = 0; x < drawn.width(); ++x) row[x] = grey[x] * 0x010101u;
        }
        return image;
    }

private:
    std::unique_ptr<poppler::document> document_;
    poppler::page_renderer renderer_;
};

}  // namespace

OpenedDocument OpenPdfDocument(const std::filesystem::path& file) {
    SilencePoppler();
    OpenedDocument opened;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file.string()));
    if (!document) {
        opened.problem = DocumentProblem::kDamaged;
        opened.error = "damaged PDF document";
    } else if (document->is_locked()) {
        opened.problem = DocumentProblem::kPasswordProtected;
        opened.error = "the PDF document is protected by a password";
    } else if (document->pages() < 1) {
        opened.problem = DocumentProblem::kDamaged;
        opened.error = "the PDF document has no pages";
    } else {
        opened.pages = std::make_unique<PdfPages>(std::move(document));
    }
    return opened;
}

}  // namespace veltora
