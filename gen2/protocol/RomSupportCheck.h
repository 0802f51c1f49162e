#pragma once

#include "gen2/protocol/PrmDefinitions.h"
#include "platform/StringTable.h"

#include <QString>
#include <vector>

namespace torvex2 {

// A parameter that holds a value the driver's firmware cannot take yet.
struct RomRestriction {
    int param;
    int textId; // the line that names it in the caution
};

// The parameters that must be 0 for the given ROM version (version x 100), in the order the
// caution lists them: 59, 68, 75, 76, 27.
std::vector<RomRestriction> RomRestrictedParams(const PrmTexts& texts, int romVersion);

// The caution text: the listed names, then what the user is asked.
QString RomRestrictionMessage(const std::vector<RomRestriction>& restrictions,
                              const platform::StringTable& strings, int languageBase);

constexpr int kRomRestrictionTitleId = 4420;

} // namespace torvex2
