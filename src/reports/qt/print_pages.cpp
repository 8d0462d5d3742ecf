/*
 * Paints one answer sheet per pupil onto any paged device, and wraps that for PDF output by
 * painting into a staged temporary file that takes the target's place only after every page was
 * drawn. Each page is a copy of the blank sheet with its marks cleared, the pupil's caption set
 * and the examinee number bubbled in.
 */
#include "reports/qt/print_pages.h"

#include <QPdfWriter>

#include <string>

#include "files/staged_file.h"

namespace veltora {

bool PaintPrintedSheets(QPagedPaintDevice& device, const SheetSpec& blank, const std::vector<PrintedSheet>& sheets,
                        const PageProgress& progress) {
    QPainter painter(&device);
    if (!painter.isActive()) return false;
    const double dotsPerInch = device.logicalDpiX();
    for (std::size_t page = 0; page < sheets.size(); ++page) {
        // The painter starts on the first page, so a new page is asked for only before the second
        // and each later sheet.
        if (page > 0 && !device.newPage()) return false;
        SheetSpec sheet = blank;
        // Any marks the blank carries would otherwise show on every pupil's sheet.
        sheet.marks.clear();
        // The name and number in print, so that each pupil finds their own sheet.
        sheet.caption = sheets[page].name;
        if (!sheets[page].examineeNo.empty()) sheet.caption += "  " + sheets[page].examineeNo;
        // The plan only hands over numbers that fit the sheet, so this cannot fail.
        std::string unused;
        if (!sheets[page].examineeNo.empty()) MarkExamineeNumber(sheet, sheets[page].examineeNo, unused);
        PaintSheet(painter, sheet, dotsPerInch);
        // Pages are counted from 1, so the last call reports sheets.size().
        if (!progress(static_cast<int>(page) + 1)) return false;
    }
    return true;
}

bool WritePrintedSheetsPdf(const SheetSpec& blank, const std::vector<PrintedSheet>& sheets,
                           const std::filesystem::path& file, const PageProgress& progress) {
    StagedFile staged(file);
    const bool written = staged.FinishWith([&](const std::filesystem::path& temporary) {
        QPdfWriter writer(QString::fromStdString(temporary.string()));
        writer.setResolution(kSheetPdfResolution);
        writer.setTitle(QString::fromStdString(blank.layout.title));
        writer.setCreator(QStringLiteral("Veltora"));
        SetSheetPage(writer, blank);
        return PaintPrintedSheets(writer, blank, sheets, progress);
    });
    // Commit is tried only when every page was painted.
    return written && staged.Commit();
}

}  // namespace veltora
