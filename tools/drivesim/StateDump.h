#pragma once

#include <cstdint>
#include <vector>

namespace drivesim {

// Prints what the drive holds as one line, "dump WHAT v0 v1 ...", the values in decimal: how a
// soak compares the drive with what a program read or wrote ("dump parameters" on the console).
void PrintDump(const char* what, const std::vector<std::int32_t>& values);

} // namespace drivesim
