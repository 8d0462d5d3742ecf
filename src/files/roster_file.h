#pragma once
// The roster file: one record per examinee with four quoted fields — examinee number,
// name, additional score and a fourth field carried through unchanged.
#include <filesystem>

#include "app/profile.h"

#include "scoring/workspace.h"

namespace veltora {

inline constexpr int kRosterFileFields = 4;

// How reading a roster went.
struct RosterRead {
    bool read = false;  // false: missing, too large or unreadable, and nothing changed
    ProfileFile::Problem problem = ProfileFile::Problem::kNone;  // why a file that exists was not read
    bool cut = false;   // the file holds more records than the roster limit; the rest were left out
    explicit operator bool() const { return read; }
};

// Reads the roster at `path` into rows 1..n of the roster. The roster and results are
// emptied and every question score zeroed first; rosterCount = resultCount = n. Records
// are read four fields at a time regardless of line breaks; a short last record gets
// empty fields; records beyond the roster limit are left out (and `cut` says so). The
// file is GBK, or UTF-8 when it is recognised as such (DetectTextEncoding). When the file
// is missing, larger than a profile may be, or cannot be read, nothing changes.
RosterRead ReadRoster(Workspace& ws, const std::filesystem::path& path);

// Writes roster rows 1..rosterCount (examinee numbers without surrounding blanks),
// replacing the file only when the whole roster was written. False on failure.
bool WriteRoster(const Workspace& ws, const std::filesystem::path& path);

}  // namespace veltora
