#pragma once
// Why a sheet of a veltora-mark run needs a look: it could not be decoded or recognised,
// its examinee number is invalid or shared with another sheet, or it is not on the roster.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "recognition/recogniser.h"
#include "scoring/workspace.h"
#include "workflow/marking_state.h"

namespace veltora {

// Why the sheet just marked, read from the file `image`, was not recognised ("" when it
// was): "cannot decode: …" with the decoder's reason, or what the recogniser did not find
// and at which stage.
std::string RecognitionFailure(const SheetMarked& sheet, const Recogniser& recogniser, std::string_view image);

// The reason of every entry 1..MarkCount (index 0 unused; "" for a sheet that needs no
// look): `failures` of the marking run by entry, then the number checks by status text,
// then, when `rosterRead`, numbers the roster does not hold.
std::vector<std::string> SheetReasons(const Workspace& ws, const AppContext& ctx,
                                      const std::map<int, std::string>& failures, bool rosterRead);

// "Sheets that need a look:" and one line per such sheet (image, number, reason); "" when
// every sheet is fine.
std::string NeedsALook(const Workspace& ws, const std::vector<std::string>& reasons);

}  // namespace veltora
