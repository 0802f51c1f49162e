#pragma once

#include <array>
#include <cstdint>

namespace tuning {

// The gains a tuning level selects, the same for both generations of drives: the values of
// parameters 11 to 16 for each level 0 to 15 (the value of parameter 10). Levels 0-7 suit smooth
// low-speed drive, 8-15 high-speed, high-response drive; within each group the gains grow with the
// load.
constexpr int kLevelCount = 16;
constexpr int kTunedParameterCount = 6;
using PresetTable = std::array<std::array<std::int32_t, kTunedParameterCount>, kLevelCount>;

constexpr PresetTable kPresets{{
    {50, 0, 5, 15, 70, 1},
    {50, 0, 10, 20, 100, 1},
    {50, 0, 15, 30, 200, 1},
    {50, 0, 25, 40, 300, 1},
    {50, 0, 40, 60, 300, 1},
    {50, 0, 50, 100, 350, 1},
    {50, 0, 75, 150, 400, 1},
    {50, 0, 100, 200, 500, 1},
    {200, 100, 5, 15, 70, 1},
    {200, 100, 10, 20, 100, 1},
    {200, 100, 15, 30, 200, 1},
    {200, 100, 25, 40, 300, 1},
    {200, 100, 40, 60, 300, 1},
    {200, 100, 50, 100, 350, 1},
    {200, 100, 75, 150, 400, 1},
    {200, 100, 100, 200, 500, 1},
}};

} // namespace tuning
