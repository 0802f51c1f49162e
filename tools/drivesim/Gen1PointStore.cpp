/*
 * Serves the point table and command table of a first-generation drive from two complete copies,
 * one for RAM and one for non-volatile memory. answer() handles the whole-table and single-entry
 * reads itself, from RAM, and hands every other command to write(), which decides whether it is a
 * write at all. Single entries of the command table are described by kItems, so one path checks
 * and formats velocities, accelerations and torques. A write goes to RAM and, in its W form, also
 * to the non-volatile copy.
 */
#include "tools/drivesim/Gen1PointStore.h"

#include <QList>

namespace drivesim {

namespace {

// Upper-case hexadecimal in exactly `digits` characters (two's complement for negative values).
QByteArray hex(std::int64_t value, int digits) {
    // The mask cuts a sign-extended negative down to the wanted width: -2000 in 8 digits is
    // "FFFFF830". The width must stay below 16 digits, or the shift would reach 64 bits.
    const auto bits = std::uint64_t(value) & ((std::uint64_t(1) << (4 * digits)) - 1);
    return QByteArray::number(qulonglong(bits), 16).toUpper().rightJustified(digits, '0');
}

// A hexadecimal argument of natural length; 8 digits read as a signed 32-bit value.
std::optional<std::int32_t> number(const QByteArray& text, std::int32_t low, std::int32_t high) {
    bool ok = false;
    const qulonglong raw = text.toULongLong(&ok, 16);
    // Signs are refused because a negative value has to arrive as eight digits of two's
    // complement. "FFFFFFFF" reads as -1, but "FFFF" reads as 65535.
    if (!ok || text.isEmpty() || text.size() > 8 || text.startsWith('-') || text.startsWith('+'))
        return std::nullopt;
    const auto value = std::int32_t(std::uint32_t(raw));
    if (value < low || value > high) return std::nullopt;
    return value;
}

QByteArray pointRow(const Gen1PointStore::Point& p) {
    return hex(p.mode, 4) + ';' + hex(p.position, 8) + ';' + hex(p.velocity, 1) + ';' + hex(p.accel, 1) +
           ';' + hex(p.wait, 4) + ';';
}

// This store gives the same reply to malformed fields, a wrong field count and values out of
// range.
const QByteArray kIllegalData = "ER1";

// The item numbers and the low and high limits are inclusive. The limits are tested on writes
// only; a read checks just the item number.
struct ItemKind {
    char letter;     // "V", "C" or "Q"
    int first, last; // item numbers
    std::int32_t low, high;
    int digits; // in a read reply
};
constexpr std::array<ItemKind, 3> kItems{
    {{'V', 0, 9, 0, 4500, 4}, {'C', 0, 10, 1, 999999, 8}, {'Q', 1, 7, 0, 15000, 4}}};

const ItemKind* itemKind(char letter) {
    for (const ItemKind& kind : kItems)
        if (kind.letter == letter) return &kind;
    return nullptr;
}

// Returns a reference so that reads and writes share the lookup. Letters other than V and C end up
// at the torques, so callers first make sure that itemKind() knows the letter and that n lies in
// its range.
std::int32_t& item(Gen1PointStore::Tables& tables, char letter, int n) {
    if (letter == 'V') return tables.velocity[std::size_t(n)];
    if (letter == 'C') return tables.accel[std::size_t(n)];
    return tables.torque[std::size_t(n)];
}

} // namespace

Gen1PointStore::Gen1PointStore() {
    // A recognisable demonstration table: alternate absolute and incremental moves that run on
    // to the next point, speeds and times rising with the entry.
    for (int p = 0; p < kPoints; ++p) {
        Point& point = ram_.points[std::size_t(p)];
        // Odd points get 8 (incremental), and all but the last get 16 (run on to the next). Point
        // 0 has mode 16, point 1 has 24 and point 63 has 8, so the chain ends there.
        point.mode = (p % 2) * 8 + (p < kPoints - 1 ? 16 : 0);
        // The sign alternates and the distance grows: 1000, -2000, 3000 and so on.
        point.position = (p + 1) * 1000 * (p % 2 ? -1 : 1);
        point.velocity = p % 10;
        point.accel = (p + 3) % 10;
        point.wait = 10 * p;
    }
    for (int i = 0; i < 10; ++i) {
        ram_.velocity[std::size_t(i)] = 300 * (i + 1);
        ram_.accel[std::size_t(i)] = 50 * (i + 1);
    }
    // The loop above fills entries 0 to 9 only. Entry 10 needs its own value, since 0 would lie
    // below the lower limit of 1 for accelerations.
    ram_.accel[10] = 1;
    for (int i = 1; i < 8; ++i)
        ram_.torque[std::size_t(i)] = 1000 * i;
    // Must come last, so that the non-volatile copy starts with the complete table.
    nonVolatile_ = ram_;
}

std::optional<QByteArray> Gen1PointStore::answer(const QByteArray& command) {
    const QByteArray code = command.left(2);
    // split() gives at least one field, even for an empty text, so fields[0] can be read without a
    // size check.
    const QList<QByteArray> fields = command.mid(2).split(';');
    if (code == "ta" && command.size() == 2) {
        QByteArray reply = "ta";
        for (const Point& p : ram_.points)
            reply += pointRow(p);
        return reply;
    }
    if (code == "ca" && command.size() == 2) {
        QByteArray reply = "ca";
        for (std::int32_t v : ram_.velocity)
            reply += hex(v, 4) + ';';
        // Entry 10 is left out of this reply and can be read only with "CR". The torque loop below
        // does send entry 0, which "QR" refuses because its numbers start at 1.
        for (int i = 0; i < 10; ++i)
            reply += hex(ram_.accel[std::size_t(i)], 8) + ';';
        for (std::int32_t t : ram_.torque)
            reply += hex(t, 4) + ';';
        return reply;
    }
    if (code == "TR") {
        const auto p = fields.size() == 1 ? number(fields[0], 0, kPoints - 1) : std::nullopt;
        if (!p) return kIllegalData;
        return "TR" + pointRow(ram_.points[std::size_t(*p)]);
    }
    // "TR" has already returned above, so what remains here is a read of a velocity, acceleration
    // or torque.
    if (code.size() == 2 && code[1] == 'R' && itemKind(code[0])) {
        const ItemKind& kind = *itemKind(code[0]);
        const auto n = fields.size() == 1 ? number(fields[0], kind.first, kind.last) : std::nullopt;
        if (!n) return kIllegalData;
        return code + hex(item(ram_, kind.letter, *n), kind.digits);
    }
    return write(code, fields);
}

std::optional<QByteArray> Gen1PointStore::write(const QByteArray& code, const QList<QByteArray>& fields) {
    if (code.size() != 2 || (code[1] != 'W' && code[1] != 'T')) return std::nullopt;
    const bool nonVolatile = code[1] == 'W';
    if (code[0] == 'T') {
        if (fields.size() != 6) return kIllegalData;
        const auto p = number(fields[0], 0, kPoints - 1);
        const auto mode = number(fields[1], 0, 63);
        // The negative end of this range travels as "FA0A1F01".
        const auto position = number(fields[2], -99999999, 99999999);
        const auto velocity = number(fields[3], 0, 9);
        const auto accel = number(fields[4], 0, 9);
        const auto wait = number(fields[5], 0, 65535);
        // All six fields are checked before anything is stored, so one bad field leaves the whole
        // point as it was.
        if (!p || !mode || !position || !velocity || !accel || !wait) return kIllegalData;
        const Point point{*mode, *position, *velocity, *accel, *wait};
        ram_.points[std::size_t(*p)] = point;
        if (nonVolatile) nonVolatile_.points[std::size_t(*p)] = point;
        return code;
    }
    const ItemKind* kind = itemKind(code[0]);
    if (!kind) return std::nullopt;
    // The item number and the value, so "VW3;12C" sets velocity 3 to 300.
    if (fields.size() != 2) return kIllegalData;
    const auto n = number(fields[0], kind->first, kind->last);
    // Velocities and torques travel as 16-bit values.
    const auto value =
        kind->digits == 4 && fields[1].size() > 4 ? std::nullopt : number(fields[1], kind->low, kind->high);
    if (!n || !value) return kIllegalData;
    // kind->letter selects the same array in both copies, and n has already passed that array's
    // range.
    item(ram_, kind->letter, *n) = *value;
    if (nonVolatile) item(nonVolatile_, kind->letter, *n) = *value;
    return code;
}

} // namespace drivesim
