#pragma once

#include "gen2/protocol/ModuleRecords.h"
#include "gen2/protocol/PrmDefinitions.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex2 {

// Fills the presets the editor applies when parameter 1 (control input preset) or parameter 10
// (servo gain preset) changes.
void InitPrmPresets(PrmPresets& presets);

// The preset row a field's text selects: the text must be a number that rounds to 0..rowCount-1.
std::optional<int> PresetRowOfText(QStringView text, int rowCount);

// Parameters 60 and 61 from the input preset row.
void ApplyInputPreset(const PrmPresets& presets, int row, PrmTexts& texts);
// Parameters 11 to 16 from the gain preset row, as plain decimal text without a leading blank.
void ApplyGainPreset(const PrmPresets& presets, int row, PrmTexts& texts);

} // namespace torvex2
