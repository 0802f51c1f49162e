#pragma once

#include "gen1/shell/Context.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The buttons under each table: "Write File", "Read File", "Write Servo", "Read Servo".
// "Write File" and "Write Servo" start disabled: the table holds no data yet.
using TableCommands = std::array<QPushButton*, 4>;

// The parameter table: parameters 0 to 59.
class PrmTbl : public QWidget {
public:
    explicit PrmTbl(Context& context);
    void LanguageSelect(int language);

    std::array<QLineEdit*, 60> TxtPrm;
    TableCommands Command;

private:
    Context& context_;
};

// The system parameter table: parameters 60 to 119, opened by a hidden gesture only.
class SprmTbl : public QWidget {
public:
    explicit SprmTbl(Context& context);

    std::array<QLineEdit*, 60> TxtPrm;
};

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

// The command table: velocities, acceleration times and torques as 28 cells.
class ComTbl : public QWidget {
public:
    explicit ComTbl(Context& context);
    void LanguageSelect(int language);

    std::array<QLineEdit*, 28> TextCom;
    TableCommands Command;

private:
    Context& context_;
};

} // namespace torvex106
