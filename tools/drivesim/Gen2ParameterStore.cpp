/*
 * Reads and writes the parameters of a second-generation drive in whole blocks, each protected by
 * a 16-bit sum. answer() splits the command, finds the block and calls readBlock() or
 * writeBlock(), which share sum16() so that both directions count alike. It returns complete
 * frames with the address, or nothing for a command that isn't its own, so the caller can try
 * other handlers. One array holds the values, and "FLASH" only counts the saves.
 */
#include "tools/drivesim/Gen2ParameterStore.h"

#include <QList>

namespace drivesim {

namespace {

// The blocks join without a gap and cover all 110 parameters. The number is compared as text, so
// "0" is not taken for "00".
std::optional<Gen2ParameterStore::Block> blockOf(const QByteArray& number) {
    if (number == "00") return Gen2ParameterStore::Block{0, 40};
    if (number == "01") return Gen2ParameterStore::Block{40, 40};
    if (number == "02") return Gen2ParameterStore::Block{80, 30};
    return std::nullopt;
}

// A value as the program reads reply fields: up to four digits are a signed 16-bit number, five
// to eight digits with "0000" in front are 0 to 65535, otherwise a signed 32-bit number.
QByteArray replyField(std::int32_t value) {
    // The extra zero makes five digits, so 40000 is sent as "09C40" and not taken for a negative
    // number. Below, -5 is shortened to "FFFB", while -32769 needs all eight digits, "FFFF7FFF".
    if (value >= 0x8000 && value <= 0xFFFF) return '0' + QByteArray::number(value, 16).toUpper();
    if (value < 0 && value >= -0x8000) return QByteArray::number(std::uint16_t(value), 16).toUpper();
    return QByteArray::number(std::uint32_t(value), 16).toUpper();
}

// Adds modulo 65536 in unsigned arithmetic, so only the low 16 bits of each value count and
// overflow is well defined. For 40000 and 30000 the result is 4464.
std::int16_t sum16(const std::int32_t* values, int count) {
    std::uint16_t total = 0;
    for (int k = 0; k < count; ++k)
        total = std::uint16_t(total + std::uint32_t(values[k]));
    return std::int16_t(total);
}

// Short fields are not sign-extended: "FFFB" is 65531 here, and -5 has to be written as
// "FFFFFFFB".
std::optional<std::int32_t> hexField(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 8) return std::nullopt;
    bool ok = false;
    const std::uint32_t value = text.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return std::int32_t(value);
}

} // namespace

Gen2ParameterStore::Gen2ParameterStore(int axis) {
    // Factory settings of a plausible drive: every value inside its range.
    const std::pair<int, std::int32_t> defaults[] = {
        {0, axis},    {2, 1},         {3, 1},     {4, 1},    {8, 1000},   {9, 1000},  {11, 50},
        {13, 5},      {14, 15},       {15, 70},   {16, 1},   {17, 20000}, {18, 100},  {19, 50},
        {21, 100},    {22, 100},      {29, 1000}, {30, 100}, {31, 100},   {33, 100},  {34, 4500},
        {35, 4500},   {36, 100},      {37, 100},  {40, 1},   {41, 2},     {43, 0x13}, {44, 2},
        {45, 0x1400}, {49, 24},       {50, 3000}, {51, 100}, {53, 500},   {55, 50},   {60, 0x3B3A3938},
        {61, 0x27},   {63, 0x3E031D}, {70, 300},  {71, 300}, {72, 300},   {73, 300},  {74, 300},
        {75, 300},    {76, 300},      {80, 3},    {95, 120},
    };
    // Parameters that aren't listed keep the 0 from the array's initialisation.
    for (const auto& [n, value] : defaults)
        values_[std::size_t(n)] = value;
}

std::optional<QByteArray> Gen2ParameterStore::answer(const QByteArray& address, const QByteArray& command) {
    const QList<QByteArray> fields = command.split(';');
    const QByteArray& name = fields.first();
    const auto reply = [&](const QByteArray& body) { return '\x02' + address + ';' + body + '\x03'; };
    if (name == "FLASH" && fields.size() == 1) {
        ++flashCount_;
        return reply("FLASH");
    }
    if (name != "R" && name != "W") return std::nullopt;
    // A missing block number and an unknown one both leave this empty and are answered "ERR".
    const auto block = fields.size() >= 2 ? blockOf(fields[1]) : std::nullopt;
    if (!block) return reply("ERR");
    if (name == "R") return fields.size() == 2 ? reply(readBlock(*block)) : reply("ERR");
    if (!writeBlock(*block, fields.mid(2))) return reply("ERR");
    return reply("W");
}

QByteArray Gen2ParameterStore::readBlock(const Block& range) const {
    QByteArray body = "R";
    for (int n = range.first; n < range.first + range.count; ++n)
        body += ';' + replyField(values_[std::size_t(n)]);
    // The sum is sent in the same field format as the values, as the last field of the reply.
    return body + ';' + replyField(sum16(values_.data() + range.first, range.count));
}

bool Gen2ParameterStore::writeBlock(const Block& range, const QList<QByteArray>& fields) {
    // One field per parameter plus the sum: 41 for blocks 00 and 01, and 31 for block 02.
    if (fields.size() != range.count + 1) return false;
    // Values are collected here first, so a bad field or a wrong sum leaves the stored parameters
    // untouched.
    std::array<std::int32_t, kCount> received{};
    for (int k = 0; k < range.count; ++k) {
        const auto value = hexField(fields[k]);
        if (!value) return false;
        received[std::size_t(k)] = *value;
    }
    const auto sum = hexField(fields[range.count]);
    // The sum travels as a signed 16-bit value in 32-bit hexadecimal ("FFFF8000" for -32768).
    if (!sum || *sum != sum16(received.data(), range.count)) return false;
    // Reached only when every field was readable and the sum agreed, so a block is replaced as a
    // whole or not at all.
    std::copy_n(received.begin(), range.count, values_.begin() + range.first);
    return true;
}

} // namespace drivesim
