#pragma once

#include "gen2/protocol/PointTable.h"

#include <QString>

namespace torvex2 {

// How a grid column normalises its text when the box loses the focus.
enum class PointFieldRule {
    Clamp,     // any text: clamped into the range
    Branch,    // a point number; not a number, or -1, becomes the column's special text
    LoopClear, // as Branch, and a typed 256 also means unused
};

struct PointColumnRule {
    int rangeId; // string-table id of the edit range ("min/max")
    PointFieldRule rule;
    QString specialText; // the text for "no point" of Branch and LoopClear columns
};

PointColumnRule PointColumnRuleOf(PointColumn column);

// The box text after the column's rule ran on the typed text; `rangeText` is the column's range.
QString ApplyPointFieldRule(PointColumn column, const QString& typed, const QString& rangeText);

} // namespace torvex2
