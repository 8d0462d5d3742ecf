#pragma once
// Processor time of this process: the machine is shared, so wall time says little.
#include <ctime>

namespace veltora::bench {

inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace veltora::bench
