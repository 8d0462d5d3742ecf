#pragma once
// Blank answer sheets of a print run drawn page after page, onto a printer or into a PDF
// file, with a word after each page on how far it got and a way to stop.
#include <QPagedPaintDevice>

#include <filesystem>
#include <functional>
#include <vector>

#include "reports/print_plan.h"
#include "reports/qt/sheet_renderer.h"

namespace veltora {

// Told the number of pages drawn so far; returns false to stop drawing.
using PageProgress = std::function<bool(int pagesDone)>;

// Draws `blank` once per sheet of `sheets`, each with its examinee number filled in and the
// pupil's name and number in print above the frame, on `device`, whose pages must already
// have the sheet's paper size. False when the device cannot be painted on or `progress` stopped the run.
bool PaintPrintedSheets(QPagedPaintDevice& device, const SheetSpec& blank, const std::vector<PrintedSheet>& sheets,
                        const PageProgress& progress);

// The same pages as one PDF file. False, with `file` as it was before, when the file cannot
// be written or the run was stopped.
bool WritePrintedSheetsPdf(const SheetSpec& blank, const std::vector<PrintedSheet>& sheets,
                           const std::filesystem::path& file, const PageProgress& progress);

}  // namespace veltora
