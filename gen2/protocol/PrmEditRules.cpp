/*
 * Holds the rules for editing a parameter field: correcting its text on leaving, comparing its
 * value and moving to another field.
 */
#include "gen2/protocol/PrmEditRules.h"

#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PrmDefinitions.h"
#include "platform/NumberText.h"
#include "shared/RowStep.h"

#include <algorithm>

namespace torvex2 {

QString LeftPrmFieldText(int n, QStringView text, const platform::StringTable& texts) {
    // Service parameters have no range lookup here, so they return before one is tried.
    if (n < 0 || n >= kUserParamCount) return text.toString();
    const QString range = texts.Text(PrmRangeTextId(n));
    return IsHexParam(n) ? ClampHexText(text, range) : ClampDecimalText(text, range);
}

std::int16_t PrmFieldInt16(QStringView text) {
    const double value = platform::RoundHalfEven(platform::ParseLeadingNumber(text));
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined; "40000" gives 32767.
    return std::int16_t(std::clamp(value, double(INT16_MIN), double(INT16_MAX)));
}

int NextPrmFieldIndex(int index, int keyCode, bool serviceMode) {
    return rowstep::StepFieldIndex(index, keyCode, serviceMode ? kParamCount : kUserParamCount);
}

} // namespace torvex2
