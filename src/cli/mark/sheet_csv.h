#pragma once
// The per-sheet table of veltora-mark as CSV (RFC 4180, UTF-8): image, status, examinee
// number, score, the answers of questions 1.. joined by "|" (empty for a sheet that was
// not read) and the reason the sheet needs a look (empty when it needs none), one row per
// sheet in list entry order after a heading row.
#include <string>
#include <string_view>
#include <vector>

#include "scoring/workspace.h"

namespace veltora {

// The field quoted when it holds a comma, quote, line break or surrounding blank.
std::string CsvField(std::string_view text);

// `reasons` by entry, as SheetReasons gives them.
std::string SheetsCsv(const Workspace& ws, const std::vector<std::string>& reasons);

}  // namespace veltora
