// The parameter table's fixed data: limits, restart flags, tuning presets.
#include "gen1/protocol/ParameterLimits.h"

#include "shared/TuningPresets.h"

#include <gtest/gtest.h>
#include <set>

using namespace torvex106;

namespace {
// The values and one changed mark are set before the call, so the tests can tell what the
// initialisation overwrites from what it leaves alone.
ParameterTable Initialised() {
    ParameterTable table;
    table.ParamValue.fill(7);
    table.ParamDirty[3] = true;
    InitParameterLimits(table);
    return table;
}
} // namespace

// The ranges follow each other without a gap from 0 to 119, so each parameter is checked exactly
// once. Keep it so when a range is split: a parameter left out would go unchecked without any
// failure.
TEST(ParameterLimitsTest, EveryParameterHasItsLimits) {
    const ParameterTable t = Initialised();
    struct Case {
        int first, last;
        std::int32_t min, max;
    };
    constexpr std::int32_t wide = 99999999;
    for (const Case c : {Case{0, 0, 0, 14},          Case{1, 1, 0, 2},
                         Case{2, 2, 1, 65535},       Case{3, 3, 1, 65536},
                         Case{4, 5, 1, 65535},       Case{6, 7, -wide, wide},
                         Case{8, 8, 0, 3000},        Case{9, 9, 0, 999999},
                         Case{10, 10, 0, 15},        Case{11, 15, 0, 9999},
                         Case{16, 16, 0, 1},         Case{17, 18, 0, 99999},
                         Case{19, 19, 0, 4500},      Case{20, 20, 0, 2},
                         Case{21, 21, 1, 4500},      Case{22, 22, 1, 999999},
                         Case{23, 26, -wide, wide},  Case{27, 27, 0, 5},
                         Case{28, 28, 0, 1},         Case{29, 30, 1, 4500},
                         Case{31, 31, 1, 999999},    Case{32, 32, 0, wide},
                         Case{33, 33, 0, 15000},     Case{34, 35, 0, 4500},
                         Case{36, 37, 1, 999999},    Case{38, 38, 0, 1},
                         Case{39, 39, 0, 1000},      Case{40, 40, 1, 1000},
                         Case{41, 41, 0, 999},       Case{42, 42, 0, 9999},
                         Case{43, 43, 0, 255},       Case{44, 44, 0, 999},
                         Case{45, 45, 0, 1023},      Case{46, 46, 0, 7},
                         Case{47, 47, 0, 9999},      Case{48, 48, 0, 1},
                         Case{49, 49, 24, 36},       Case{50, 50, 0, 300},
                         Case{51, 51, 0, 512},       Case{52, 52, 0, 9999},
                         Case{53, 53, 500, 999999},  Case{54, 59, -wide, wide},
                         Case{60, 60, 0, 6},         Case{61, 62, 0, 9999},
                         Case{63, 63, 0, 2133333},   Case{64, 68, 0, 9999},
                         Case{69, 69, 0, wide},      Case{70, 70, 0, 3000},
                         Case{71, 72, 0, 999},       Case{73, 74, 0, 999999},
                         Case{75, 76, 0, 1},         Case{77, 78, -999999, 999999},
                         Case{79, 81, 1, 999999},    Case{82, 82, 0, 999999},
                         Case{83, 91, 0, 999},       Case{92, 92, 0, 999999},
                         Case{93, 93, -200, 200},    Case{94, 95, 0, 1},
                         Case{96, 97, 0, 999},       Case{98, 98, 0, 1},
                         Case{99, 99, 0, 999999},    Case{100, 101, 0, 1920000},
                         Case{102, 102, 0, 1023},    Case{103, 103, 0, 2133333},
                         Case{104, 119, -wide, wide}})
        for (int n = c.first; n <= c.last; ++n) {
            EXPECT_EQ(t.ParamMin[n], c.min) << n;
            EXPECT_EQ(t.ParamMax[n], c.max) << n;
        }
}

// The 7s put in beforehand must be gone. Zero is the start value even where it lies outside the
// limits, as for parameter 49 with its 24 to 36, so a fresh table does not yet hold valid
// settings. The changed marks are the caller's to clear.
TEST(ParameterLimitsTest, ValuesStartAtZeroAndTheChangedMarksAreLeft) {
    const ParameterTable t = Initialised();
    for (std::int32_t value : t.ParamValue)
        EXPECT_EQ(value, 0);
    EXPECT_TRUE(t.ParamDirty[3]);
}

// All 120 flags are compared with the set, so a flag too many fails just as a missing one does. A
// parameter that gains or loses the flag must be changed here too.
TEST(ParameterLimitsTest, ExactlyTheseParametersNeedARestart) {
    const ParameterTable t = Initialised();
    const std::set<int> restart{0, 1, 2, 3, 4, 5, 20, 27, 28, 38, 43, 45, 46, 48, 49};
    for (int n = 0; n < kParameterCount; ++n)
        EXPECT_EQ(t.ParamRebootFlag[n], restart.contains(n)) << n;
}

// The whole table is compared with the shared presets, so this generation cannot drift from them
// in a single entry.
TEST(ParameterLimitsTest, TuningPresetsAreTheTuningTableOfBothGenerations) {
    PresetTuningTable presets{};
    InitTuningPresetTable(presets);
    EXPECT_EQ(presets, tuning::kPresets);
}

// Levels run from 0 to 15, and anything outside gives no level instead of the nearest one. In the
// same way command modes 0 to 2 have a value and mode 3 has none, so a caller must test the result
// before using it.
TEST(ParameterLimitsTest, TuningLevelsAndTheFollowingCommandEnable) {
    EXPECT_EQ(TuningLevelOf(0), 0);
    EXPECT_EQ(TuningLevelOf(15), 15);
    EXPECT_EQ(TuningLevelOf(16), std::nullopt);
    EXPECT_EQ(TuningLevelOf(-1), std::nullopt);
    EXPECT_EQ(Prm45ForCommandMode(0), 100);
    EXPECT_EQ(Prm45ForCommandMode(1), 953);
    EXPECT_EQ(Prm45ForCommandMode(2), 5);
    EXPECT_EQ(Prm45ForCommandMode(3), std::nullopt);
}

// A unit is either the pulse unit, told by a flag, or a fixed text in brackets.
TEST(ParameterLimitsTest, Units) {
    EXPECT_TRUE(UnitOf(2).pulse);
    EXPECT_TRUE(UnitOf(32).pulse);
    EXPECT_STREQ(UnitOf(8).fixed, "(mA)");
    EXPECT_STREQ(UnitOf(53).fixed, "(ms)");
    EXPECT_STREQ(UnitOf(50).fixed, "(rpm)");
    EXPECT_STREQ(UnitOf(33).fixed, "(%x100)");
    EXPECT_STREQ(UnitOf(49).fixed, "(V)");
    EXPECT_FALSE(UnitOf(51).pulse);
    // Parameter 51 has neither, and its text is a null pointer, not an empty string, so code that
    // shows units must check for null first.
    EXPECT_EQ(UnitOf(51).fixed, nullptr);
}
