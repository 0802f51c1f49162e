/*
 * Normalises the text typed into a point-table column. PointColumnRuleOf supplies the column's
 * rule, range id and special text, and ApplyPointFieldRule carries the rule out. The caller passes
 * in the range text itself. Clamp columns go straight to ClampDecimalText, while the others first
 * test for input that means no point.
 */
#include "gen2/protocol/PointFieldRules.h"

#include "gen2/protocol/InputHelpers.h"
#include "platform/NumberText.h"

#include <cmath>
#include <optional>

namespace torvex2 {

namespace {

const QString kZeroText = QStringLiteral("0");

// The integer part (towards minus infinity) of a text that is a number as a whole and fits 16 bits.
std::optional<double> wholeSixteenBitNumber(const QString& text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    const double whole = std::floor(platform::ParseLeadingNumber(text));
    // The test follows the floor, so 32767.5 passes as 32767 but -32768.5 fails as -32769.
    if (whole < -32768.0 || whole > 32767.0) return std::nullopt;
    return whole;
}

bool clampedIsMinusOne(const QString& clamped) {
    // Flooring makes a fraction such as -0.5 count as -1 too.
    return std::floor(platform::ParseLeadingNumber(clamped)) == -1.0;
}

} // namespace

PointColumnRule PointColumnRuleOf(PointColumn column) {
    using R = PointFieldRule;
    switch (column) {
    case PointColumn::Inc:
        return {700, R::Clamp, {}};
    case PointColumn::Locate:
        return {701, R::Clamp, {}};
    case PointColumn::Spd:
        return {702, R::Clamp, {}};
    case PointColumn::KGJit:
        return {703, R::Clamp, {}};
    case PointColumn::Duel:
        return {704, R::Clamp, {}};
    case PointColumn::Renzoku:
        return {705, R::Clamp, {}};
    case PointColumn::Jump:
        return {706, R::Branch, kZeroText};
    case PointColumn::SLine:
        return {707, R::Clamp, {}};
    case PointColumn::JumpEx1:
        return {708, R::Branch, kUnusedPointText};
    case PointColumn::JumpEx2:
        return {709, R::Branch, kUnusedPointText};
    case PointColumn::JumpEx3:
        return {710, R::Branch, kUnusedPointText};
    case PointColumn::Loop:
        return {711, R::Clamp, {}};
    case PointColumn::JumpLp:
        return {712, R::Branch, kZeroText};
    case PointColumn::Trq:
        return {713, R::Clamp, {}};
    case PointColumn::Sense:
        return {714, R::Clamp, {}};
    case PointColumn::Mcode:
        return {715, R::Clamp, {}};
    case PointColumn::LPCLR:
        return {716, R::LoopClear, kUnusedPointText};
    }
    return {700, R::Clamp, {}};
}

QString ApplyPointFieldRule(PointColumn column, const QString& typed, const QString& rangeText) {
    const PointColumnRule rule = PointColumnRuleOf(column);
    if (rule.rule == PointFieldRule::Clamp) return ClampDecimalText(typed, rangeText);

    // The number is needed just as a test here; the clamping below starts again from the typed
    // text.
    if (!wholeSixteenBitNumber(typed)) return rule.specialText;
    bool typedUnused = false;
    if (rule.rule == PointFieldRule::LoopClear) {
        const auto rounded = platform::ToInt16(platform::ParseLeadingNumber(typed));
        if (!rounded) return rule.specialText;
        // The typed number is tested because clamping would hide it: a range ending at 255 turns
        // 256 into 255.
        typedUnused = *rounded == 256; // 256 is how the user says "no point" here
    }
    const QString clamped = ClampDecimalText(typed, rangeText);
    // The -1 test looks at the clamped text, so with a range of 0/255 a typed -1 becomes 0 and is
    // kept as a point number.
    if (clampedIsMinusOne(clamped) || typedUnused) return rule.specialText;
    return clamped;
}

} // namespace torvex2
