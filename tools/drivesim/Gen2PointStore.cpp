#include "tools/drivesim/Gen2PointStore.h"

#include <QList>

namespace drivesim {

namespace {

// Every word goes out as 8 hexadecimal digits, which the program reads back as the same signed
// 32-bit value whatever its size.
QByteArray hexWord(std::int32_t value) {
    return QByteArray::number(std::uint32_t(value), 16).toUpper().rightJustified(8, '0');
}

std::optional<std::int32_t> parseHex(const QByteArray& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 16);
    if (!ok || text.size() > 8) return std::nullopt;
    return std::int32_t(std::uint32_t(value));
}

std::optional<int> pointNumber(const QByteArray& text) {
    const auto value = parseHex(text);
    if (!value || *value < 0 || *value >= Gen2PointStore::kPoints) return std::nullopt;
    return *value;
}

const QByteArray kError = "ERR";

} // namespace

Gen2PointStore::Gen2PointStore() {
    // A small demonstration table: points that run one after another, alternately absolute and
    // incremental, with recognisable moves and speeds.
    for (int p = 0; p < kPoints; ++p) {
        const std::int32_t move = (p + 1) * 1000 * (p % 2 ? -1 : 1);
        ram_[std::size_t(p)] = {move, 500 + p, 100, 10, p + 1, p % 2, -1, -1, -1, 0, 0, 0, -1};
    }
    eeprom_ = ram_;
}

void Gen2PointStore::flash() {
    eeprom_ = ram_;
    ++flashCount_;
}

std::optional<QByteArray> Gen2PointStore::answer(const QByteArray& command) {
    const QList<QByteArray> fields = command.split(';');
    const QByteArray& name = fields.first();
    if (name == "TBLR2") {
        const auto p = fields.size() == 2 ? pointNumber(fields[1]) : std::nullopt;
        if (!p) return kError;
        QByteArray reply = "TBLR2";
        for (std::int32_t word : ram_[std::size_t(*p)])
            reply += ';' + hexWord(word);
        return reply;
    }
    if (name == "TBLW2") {
        // The point, 13 words, each followed by ";" (so an empty last field).
        const auto p = fields.size() == kWords + 3 ? pointNumber(fields[1]) : std::nullopt;
        if (!p || !fields.last().isEmpty()) return kError;
        Point point{};
        for (int k = 0; k < kWords; ++k) {
            const auto word = parseHex(fields[k + 2]);
            if (!word) return kError;
            point[std::size_t(k)] = *word;
        }
        ram_[std::size_t(*p)] = point;
        return QByteArray("TBLW2");
    }
    return std::nullopt;
}

} // namespace drivesim
