#pragma once

#include <array>
#include <cstdint>

namespace drivesim {

// What a first-generation driver accepts for each of its 120 parameters, inclusive. The drive
// keeps its own table, written from the drivers' documentation and not taken from the program, so
// that a program whose limit is wrong meets a drive that says so.
struct Gen1ParameterLimit {
    std::int32_t min;
    std::int32_t max;
};

const std::array<Gen1ParameterLimit, 120>& Gen1ParameterLimits();

} // namespace drivesim
