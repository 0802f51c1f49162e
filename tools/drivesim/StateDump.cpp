/*
 * Builds the line piece by piece on standard output, then flushes it so a piped reader gets it
 * immediately.
 */
#include "tools/drivesim/StateDump.h"

#include <cstdio>

namespace drivesim {

void PrintDump(const char* what, const std::vector<std::int32_t>& values) {
    std::printf("dump %s", what);
    for (const std::int32_t value : values)
        std::printf(" %d", int(value));
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace drivesim
