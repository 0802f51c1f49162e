// The gains each tuning level selects, which both programs use.
#include "shared/TuningPresets.h"

#include <gtest/gtest.h>

namespace {

// Parameters 13 to 15 of levels 0 to 7; levels 8 to 15 repeat them for high-speed drive.
constexpr std::array<std::array<std::int32_t, 3>, 8> kLoadGains{{
    {5, 15, 70},
    {10, 20, 100},
    {15, 30, 200},
    {25, 40, 300},
    {40, 60, 300},
    {50, 100, 350},
    {75, 150, 400},
    {100, 200, 500},
}};

TEST(TuningPresetsTest, EachLevelSetsItsSpeedGroupsGainsAndItsLoadGains) {
    for (int level = 0; level < tuning::kLevelCount; ++level) {
        const bool highSpeed = level >= 8;
        const auto& load = kLoadGains[std::size_t(level % 8)];
        const std::array<std::int32_t, tuning::kTunedParameterCount> expected{
            highSpeed ? 200 : 50, highSpeed ? 100 : 0, load[0], load[1], load[2], 1};
        EXPECT_EQ(tuning::kPresets[std::size_t(level)], expected) << "level " << level;
    }
}

} // namespace
