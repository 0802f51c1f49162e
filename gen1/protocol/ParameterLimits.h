#pragma once

#include "gen1/protocol/ModuleRecords.h"

#include <cstdint>
#include <optional>

namespace torvex106 {

// Start-up: every parameter value 0, then the fixed limits and restart flags of all 120
// parameters. The changed-marks are left as they are.
void InitParameterLimits(ParameterTable& table);
// Start-up: the values that parameters 11 to 16 take for each tuning level.
void InitTuningPresetTable(PresetTuningTable& presets);

// The tuning level a value of parameter 10 selects, when it is one of the table's levels.
std::optional<int> TuningLevelOf(std::int32_t parameter10);

// Parameter 45 (command enable) as the driver sets it for a command mode 0 to 2 (parameter 1).
std::optional<std::int32_t> Prm45ForCommandMode(std::int32_t commandMode);

// The unit shown beside a user parameter: the pulse unit (a text of the string table), a fixed
// unit text, or none.
struct ParameterUnit {
    bool pulse = false;
    const char* fixed = nullptr;
};
ParameterUnit UnitOf(int n);

} // namespace torvex106
