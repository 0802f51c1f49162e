#pragma once

#include "gen1/tools/TableCommands.h"

#include <QWidget>

namespace torvex106 {

constexpr int kPointCount = 64;

// The point table: 64 points of seven fields.
class PointTbl : public QWidget {
public:
    explicit PointTbl(Context& context);
    void LanguageSelect(int language);

    using PointColumn = std::array<QLineEdit*, kPointCount>;
    PointColumn TextPosTor, TextAbsInc, TextPosition, TextVelocity, TextAccConst, TextWaitTime, TextNextStart;
    TableCommands Command;

    // The seven fields of one point row, in column order.
    std::array<QLineEdit*, 7> Row(int point) const;

private:
    Context& context_;
};

} // namespace torvex106
