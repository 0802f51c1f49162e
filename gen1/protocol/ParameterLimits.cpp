/*
 * Supplies the fixed knowledge about the parameters: limits, restart flags, tuning presets,
 * command-enable values and units. The two Init functions copy constant tables into the caller's
 * tables and belong before any check that reads the limits. The other functions keep no state and
 * answer from their argument alone.
 */
#include "gen1/protocol/ParameterLimits.h"

#include <algorithm>

namespace torvex106 {

namespace {

constexpr std::int32_t kWide = 99999999;

// One run of neighbouring parameters that share their limits. The runs together must cover 0 to
// 119: a parameter left out would keep the 0 to 0 that InitParameterLimits fills in first, and
// clamping would then force it to 0.
struct Limits {
    int first;
    // Inclusive: {4, 5, ...} covers parameters 4 and 5, and a run of one repeats its number.
    int last;
    std::int32_t min;
    std::int32_t max;
};

// The limits of every parameter, by runs of equal limits.
constexpr Limits kLimits[] = {
    {0, 0, 0, 14},
    {1, 1, 0, 2},
    {2, 2, 1, 65535},
    {3, 3, 1, 65536},
    {4, 5, 1, 65535},
    {6, 7, -kWide, kWide},
    {8, 8, 0, 3000},
    {9, 9, 0, 999999},
    {10, 10, 0, 15},
    {11, 15, 0, 9999},
    {16, 16, 0, 1},
    {17, 18, 0, 99999},
    {19, 19, 0, 4500},
    {20, 20, 0, 2},
    {21, 21, 1, 4500},
    {22, 22, 1, 999999},
    {23, 26, -kWide, kWide},
    {27, 27, 0, 5},
    {28, 28, 0, 1},
    {29, 30, 1, 4500},
    {31, 31, 1, 999999},
    {32, 32, 0, kWide},
    {33, 33, 0, 15000},
    {34, 35, 0, 4500},
    {36, 37, 1, 999999},
    {38, 38, 0, 1},
    {39, 39, 0, 1000},
    {40, 40, 1, 1000},
    {41, 41, 0, 999},
    {42, 42, 0, 9999},
    {43, 43, 0, 255},
    {44, 44, 0, 999},
    {45, 45, 0, 1023},
    {46, 46, 0, 7},
    {47, 47, 0, 9999},
    {48, 48, 0, 1},
    {49, 49, 24, 36},
    {50, 50, 0, 300},
    {51, 51, 0, 512},
    {52, 52, 0, 9999},
    {53, 53, 500, 999999},
    {54, 59, -kWide, kWide},
    {60, 60, 0, 6},
    {61, 62, 0, 9999},
    {63, 63, 0, 2133333},
    {64, 68, 0, 9999},
    // Parameter 69 holds a phase buffer value; with a maximum of 0 every value a drive holds
    // would be clamped to 0 by a file read and written back.
    {69, 69, 0, kWide},
    {70, 70, 0, 3000},
    {71, 72, 0, 999},
    {73, 74, 0, 999999},
    {75, 76, 0, 1},
    {77, 78, -999999, 999999},
    {79, 81, 1, 999999},
    {82, 82, 0, 999999},
    {83, 91, 0, 999},
    {92, 92, 0, 999999},
    {93, 93, -200, 200},
    {94, 95, 0, 1},
    {96, 97, 0, 999},
    {98, 98, 0, 1},
    {99, 99, 0, 999999},
    {100, 101, 0, 1920000},
    {102, 102, 0, 1023},
    {103, 103, 0, 2133333},
    {104, 119, -kWide, kWide},
};

// A written change of these takes effect only after the driver is powered again.
constexpr int kRebootParameters[] = {0, 1, 2, 3, 4, 5, 20, 27, 28, 38, 43, 45, 46, 48, 49};

// Parameters 11 to 16 for the levels 0 to 7; levels 8 to 15 take the same with P11 = 200 and
// P12 = 100.
constexpr int kPulseUnitParameters[] = {2, 3, 4, 5, 6, 7, 17, 18, 23, 24, 25, 26, 32};

} // namespace

void InitParameterLimits(ParameterTable& table) {
    // 0 is a starting value, not always a permitted one: parameter 49 allows 24 to 36, so its
    // value lies outside its limits until another is stored.
    table.ParamValue.fill(0);
    table.ParamMin.fill(0);
    table.ParamMax.fill(0);
    // Cleared for all first, since the loop at the end only sets flags.
    table.ParamRebootFlag.fill(false);
    for (const Limits& run : kLimits)
        for (int n = run.first; n <= run.last; ++n) {
            table.ParamMin[std::size_t(n)] = run.min;
            table.ParamMax[std::size_t(n)] = run.max;
        }
    for (int n : kRebootParameters)
        table.ParamRebootFlag[std::size_t(n)] = true;
}

void InitTuningPresetTable(PresetTuningTable& presets) {
    presets = tuning::kPresets;
}

// Both ends are checked before the conversion, so a returned level can index a table of
// kTuningLevelCount entries; -1 and kTuningLevelCount itself give none.
std::optional<int> TuningLevelOf(std::int32_t parameter10) {
    if (parameter10 < 0 || parameter10 >= kTuningLevelCount) return std::nullopt;
    return int(parameter10);
}

// The three results fit the limits of parameter 45, 0 to 1023. Another mode gives none rather than
// a default, so the caller must decide what happens to parameter 45 then.
std::optional<std::int32_t> Prm45ForCommandMode(std::int32_t commandMode) {
    switch (commandMode) {
    case 0:
        return 100;
    case 1:
        return 953;
    case 2:
        return 5;
    default:
        return std::nullopt;
    }
}

// The pulse list is searched first and shares no number with the switch, so a parameter has one
// kind of unit at most. UnitOf(17) gives pulse with a null fixed text, UnitOf(8) gives "(mA)", and
// UnitOf(0) gives neither, so fixed must be tested before it is used as text.
ParameterUnit UnitOf(int n) {
    if (std::find(std::begin(kPulseUnitParameters), std::end(kPulseUnitParameters), n) !=
        std::end(kPulseUnitParameters))
        return {true, nullptr};
    switch (n) {
    case 8:
        return {false, "(mA)"};
    case 9:
    case 22:
    case 31:
    case 36:
    case 37:
    case 39:
    case 40:
    case 41:
    case 42:
    case 44:
    case 47:
    case 52:
    case 53:
        return {false, "(ms)"};
    case 19:
    case 21:
    case 29:
    case 30:
    case 34:
    case 35:
    case 50:
        return {false, "(rpm)"};
    case 33:
        return {false, "(%x100)"};
    case 49:
        return {false, "(V)"};
    default:
        return {};
    }
}

} // namespace torvex106
