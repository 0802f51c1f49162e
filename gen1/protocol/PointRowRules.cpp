/*
 * Lets callers handle the differently typed fields of a point row as numbered columns, and
 * converts rows to the drive's write command and to file values. Two arrays indexed by PointColumn
 * give each column its field and its rule. Mode stands outside the columns: setting PosTor, AbsInc
 * or NextStart does not update it, so PackPointMode must follow such a change before a write
 * command is built.
 */
#include "gen1/protocol/PointRowRules.h"

#include "gen1/protocol/ModuleRecords.h"
#include "platform/NumberText.h"

namespace torvex106 {

namespace {

// The field of each column, by its type.
using ByteField = std::uint8_t PointRow::*;
using WordField = std::int32_t PointRow::*;

// Exactly one of the two pointers is set for each column; the one that is not null tells the
// field's type.
struct FieldRef {
    ByteField byte = nullptr;
    WordField word = nullptr;
};

// The order must match PointColumn, because the column's number is the index.
constexpr std::array<FieldRef, kPointColumnCount> kFields{{{&PointRow::PosTor, nullptr},
                                                           {&PointRow::AbsInc, nullptr},
                                                           {nullptr, &PointRow::Position},
                                                           {&PointRow::Velocity, nullptr},
                                                           {&PointRow::AccConst, nullptr},
                                                           {nullptr, &PointRow::WaitTime},
                                                           {&PointRow::NextStart, nullptr}}};

// Same order as PointColumn. Position's typing limit of 9 leaves room for a minus sign and eight
// digits.
const std::array<PointColumnRule, kPointColumnCount> kRules{{
    {"TextPosTor", 1, {0, 7}, FileLineWidth::Byte},
    {"TextAbsInc", 1, {0, 1}, FileLineWidth::Byte},
    {"TextPosition", 9, {-99999999, 99999999}, FileLineWidth::Int32},
    {"TextVelocity", 2, {0, 9}, FileLineWidth::Byte},
    {"TextAccConst", 2, {0, 9}, FileLineWidth::Byte},
    {"TextWaitTime", 5, {0, 65535}, FileLineWidth::Int32},
    {"TextNextStart", 1, {0, 3}, FileLineWidth::Byte},
}};

const FieldRef& FieldOf(PointColumn column) {
    return kFields[std::size_t(column)];
}

} // namespace

const PointColumnRule& RuleOf(PointColumn column) {
    return kRules[std::size_t(column)];
}

std::int32_t FieldValue(const PointRow& row, PointColumn column) {
    const FieldRef& field = FieldOf(column);
    return field.byte ? std::int32_t(row.*field.byte) : row.*field.word;
}

// A byte field keeps only the low eight bits, so 256 would be stored as 0: the value must be
// checked beforehand.
void SetFieldValue(PointRow& row, PointColumn column, std::int32_t value) {
    const FieldRef& field = FieldOf(column);
    if (field.byte)
        row.*field.byte = std::uint8_t(value);
    else
        row.*field.word = value;
}

// PosTor 2, AbsInc 1 and NextStart 3 give 2 + 8 + 48 = 58. The parts stay apart only inside their
// column limits: a PosTor of 8 would read back as AbsInc 1.
void PackPointMode(PointRow& row) {
    row.Mode = std::int16_t(row.PosTor + 8 * row.AbsInc + 16 * row.NextStart);
}

void UnpackPointMode(PointRow& row) {
    // Taken as unsigned so that the shifts bring in no sign bits. 58 gives 58 & 7 = 2, 7 & 1 = 1
    // and 3 & 3 = 3.
    const auto mode = std::uint16_t(row.Mode);
    row.PosTor = std::uint8_t(mode & 0x7);
    row.AbsInc = std::uint8_t((mode >> 3) & 0x1);
    row.NextStart = std::uint8_t((mode >> 4) & 0x3);
}

QString BuildPointRowWriteCommand(const PointRow& row, int point, int axis, bool nonVolatile) {
    using platform::Hex32;
    const QChar separator = u';';
    return AxisDigit(axis) + (nonVolatile ? QStringLiteral("TW") : QStringLiteral("TT")) + Hex32(point) +
           separator + platform::Hex16(row.Mode) + separator + Hex32(row.Position) + separator +
           Hex32(row.Velocity) + separator + Hex32(row.AccConst) + separator + Hex32(row.WaitTime);
}

// Point by point, so column c of point p lands at 7 x p + c: the Position of point 2 is value 16.
// The extra entry 64 is left out.
std::vector<std::int32_t> PointTableFileValues(const PointRowTable& table) {
    std::vector<std::int32_t> values;
    values.reserve(kPointTableFileValues);
    for (int p = 0; p < kPointCount; ++p)
        for (int c = 0; c < kPointColumnCount; ++c)
            values.push_back(FieldValue(table.PointRows[std::size_t(p)], PointColumn(c)));
    return values;
}

} // namespace torvex106
