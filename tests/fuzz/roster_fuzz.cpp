// A roster file read, written back and read again.
#include "files/roster_file.h"
#include "fuzz_folder.h"

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::FuzzFolder() / "MingCe" / "Fuzz.txt";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    Workspace ws;
    if (ReadRoster(ws, file) && WriteRoster(ws, file)) ReadRoster(ws, file);
    return 0;
}
