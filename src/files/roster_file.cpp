/*
 * Loads a roster file whole into memory, decodes it by its detected encoding and fills the
 * workspace roster from row 1, four fields per record. Writing goes the other way: one quoted line
 * per row, stored through an atomic file replacement.
 */
#include "files/roster_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/atomic_file.h"
#include "app/encoding.h"
#include "files/record_reader.h"
#include "files/record_writer.h"

namespace veltora {

namespace {

constexpr int kRosterFileColumns[kRosterFileFields] = {kRosterNo, kRosterName, kRosterExtra, kRosterFourth};

}  // namespace

RosterRead ReadRoster(Workspace& ws, const std::filesystem::path& path) {
    RosterRead outcome;
    std::error_code error;
    // A missing path, a directory or a failed check returns with read false and no problem set.
    if (!std::filesystem::is_regular_file(path, error)) return outcome;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before the buffer is allocated.
    if (error || size > ProfileFile::kMaxFileBytes) {
        outcome.problem = error ? ProfileFile::Problem::kUnreadable : ProfileFile::Problem::kTooLarge;
        return outcome;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        outcome.problem = ProfileFile::Problem::kUnreadable;
        return outcome;
    }
    const TextEncoding encoding = DetectTextEncoding(bytes);
    // The byte-order mark is dropped so that it does not begin the first examinee number.
    const std::size_t mark = std::string_view(bytes).starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    std::istringstream in(bytes.substr(mark));

    // The roster is reset only after the bytes are in memory, so every earlier return leaves the
    // workspace untouched.
    ws.ResetForRosterLoad();
    RecordReader reader(in, encoding);
    int n = 0;
    while (!reader.NoMoreRecords()) {
        // Checked before the next record is read: with exactly the limit of records followed only
        // by blank lines, cut stays false.
        if (n == kMaxRosterRows) {
            outcome.cut = true;
            break;
        }
        ++n;
        const auto fields = reader.ReadRecord(kRosterFileFields);
        for (int i = 0; i < kRosterFileFields; ++i) ws.roster.SetCell(n, kRosterFileColumns[i], fields[i]);
    }
    ws.rosterCount = static_cast<std::int16_t>(n);
    ws.resultCount = static_cast<std::int16_t>(n);
    outcome.read = true;
    return outcome;
}

bool WriteRoster(const Workspace& ws, const std::filesystem::path& path) {
    std::string bytes;
    // A negative rosterCount gives no rows.
    const int rows = std::min<int>(ws.rosterCount, ws.roster.MaxRows());
    for (int r = 1; r <= rows; ++r) {
        bytes += QuotedRecordLine({Trimmed(ws.roster.Cell(r, kRosterNo)), ws.roster.Cell(r, kRosterName),
                                   ws.roster.Cell(r, kRosterExtra), ws.roster.Cell(r, kRosterFourth)});
    }
    return WriteFileAtomically(path, bytes);
}

}  // namespace veltora
