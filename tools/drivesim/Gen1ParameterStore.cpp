/*
 * Parses the parameter requests of a first-generation drive and keeps its values in two arrays,
 * one for RAM and one for non-volatile memory. The constructor fills the non-volatile array and
 * copies it to RAM, so both start equal. answer() picks the request by its two-letter code, reads
 * from RAM and passes both write forms to write(). reset() copies the non-volatile array back over
 * RAM.
 */
#include "tools/drivesim/Gen1ParameterStore.h"

#include "tools/drivesim/Gen1ParameterLimits.h"

#include <QList>

namespace drivesim {

namespace {

// Going through the unsigned type gives two's complement, so -1 becomes "FFFFFFFF" and 50 becomes
// "00000032".
QByteArray Hex8(std::int32_t value) {
    return QByteArray::number(std::uint32_t(value), 16).toUpper().rightJustified(8, '0');
}

std::optional<std::uint32_t> HexNumber(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 8) return std::nullopt;
    bool ok = false;
    const std::uint32_t value = text.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

Gen1ParameterStore::Gen1ParameterStore(int axis) {
    // Factory settings of a plausible drive, every value inside its limits.
    const std::pair<int, std::int32_t> defaults[] = {
        {0, axis}, {2, 1},     {3, 1},    {4, 1},          {5, 1},      {8, 1000},    {9, 1000},  {11, 50},
        {13, 5},   {14, 15},   {15, 70},  {16, 1},         {17, 20000}, {18, 100},    {19, 50},   {21, 100},
        {22, 100}, {29, 1000}, {30, 100}, {31, 100},       {33, 10000}, {34, 4500},   {35, 4500}, {36, 100},
        {37, 100}, {39, 10},   {40, 1},   {41, 2},         {44, 2},     {45, 100},    {49, 24},   {50, 300},
        {51, 100}, {53, 500},  {60, 1},   {61, 300},       {62, 600},   {63, 100000}, {79, 100},  {80, 100},
        {81, 100}, {96, 300},  {97, 120}, {119, kVersion},
    };
    for (const auto& [n, value] : defaults)
        nonVolatile_[std::size_t(n)] = value;
    ram_ = nonVolatile_;
}

std::optional<QByteArray> Gen1ParameterStore::answer(const QByteArray& request) {
    const QByteArray code = request.left(2);
    const QByteArray rest = request.mid(2);
    if (code == "pa") return rest.isEmpty() ? "pa" + allParameters() : QByteArray("ER0");
    if (code == "PR") {
        const auto n = HexNumber(rest);
        if (!n) return QByteArray("ER0");
        // The comparison is unsigned, so "FFFFFFFF" fails here as a huge number and can't become a
        // negative index.
        if (*n >= std::uint32_t(kCount)) return QByteArray("ER1");
        return "PR" + Hex8(ram_[*n]);
    }
    if (code == "PW" || code == "PT") return write(rest, code == "PW");
    return std::nullopt;
}

QByteArray Gen1ParameterStore::allParameters() const {
    QByteArray text;
    for (std::int32_t value : ram_)
        text += Hex8(value) + ';';
    return text;
}

QByteArray Gen1ParameterStore::write(const QByteArray& fields, bool toNonVolatile) {
    const QList<QByteArray> parts = fields.split(';');
    if (parts.size() != 2) return "ER0";
    const auto n = HexNumber(parts[0]);
    const auto bits = HexNumber(parts[1]);
    if (!n || !bits) return "ER0";
    // Reinterprets the bits as signed, so "FFFFFFFF" is compared with the limits as -1.
    const auto value = std::int32_t(*bits);
    // The number must be checked before the limits are looked up, because it indexes that table
    // too.
    if (*n >= std::uint32_t(kCount)) return "ER1";
    const Gen1ParameterLimit limit = Gen1ParameterLimits()[*n];
    if (value < limit.min || value > limit.max) return "ER1";
    // Both arrays are touched only after every check, so a refused write changes neither.
    ram_[*n] = value;
    if (toNonVolatile) nonVolatile_[*n] = value;
    return toNonVolatile ? "PW" : "PT";
}

int Gen1ParameterStore::reset() {
    // Values written with "PT" since the last reset are lost here, while those written with "PW"
    // survive.
    ram_ = nonVolatile_;
    return ram_[0];
}

} // namespace drivesim
