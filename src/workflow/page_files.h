#pragma once
// Documents among the images a command marks: every page of a PDF or TIFF document becomes
// an image file in the program's image folder before it is listed, so each entry of the
// marking list points at a real image that re-marking, deleting and the score set use as
// they use any other.
#include <filesystem>
#include <vector>

#include "app/app_context.h"
#include "workflow/host.h"
#include "workflow/marking_state.h"

namespace veltora {

// True for the names taken as documents: ".pdf", ".tif" and ".tiff", letter case ignored.
bool IsDocumentFile(const std::filesystem::path& file);

// "<document name>-<page>.png", the page numbered from 1 with at least three digits; a
// `copy` above 1 ("<name>~2-001.png") keeps the pages of a second document of the same name
// apart from the first one's.
std::string PageFileName(const std::filesystem::path& document, int page, int copy);

// `images` with every document replaced by its page files, in page order, written into
// the image folder as PNG files (the pages of a PDF drawn in grey at 200 dpi). Only as
// many entries as `room` are made pages: a document with more pages than the room left
// gets the rest of the room. The pages are read off the calling thread, which meanwhile
// shows the progress and handles events; a stop request ends the reading (the pages
// written so far are kept). Afterwards one message per kind of problem names the
// documents: damaged (the pages that could be read are kept), protected by a password,
// cut at the list's room, or pages that could not be saved.
std::vector<std::filesystem::path> ListDocumentPages(const std::vector<std::filesystem::path>& images, int room,
                                                     const AppContext& ctx, Host& host, MarkingState& state);

}  // namespace veltora
