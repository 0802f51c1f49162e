/*
 * Converts first-generation text files into the new parameter texts. ReadOldFileInteger turns
 * lines into a fixed array of old values, and newValue works out each new parameter from that
 * array. Failure travels as an empty optional, so one bad line or impossible calculation ends the
 * import. ConvertOldParameters works on a copy, which leaves the caller's texts untouched in that
 * case. An unusable command file gives default torques and a status instead.
 */
#include "gen2/protocol/OldParameterImport.h"

#include "gen2/protocol/PrmValues.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace torvex2 {

namespace {

constexpr QByteArrayView kParameterHeader = "Zanth-Servo parameter file";
constexpr QByteArrayView kParameterHeaderWithSystem = "Zanth-Servo parameter file with system parameter";
constexpr QByteArrayView kCommandHeader = "Zanth-Servo v/a/t commands file";

// Floating-point arithmetic as the conversion formulas need it: a zero divisor or a result
// beyond 32 bits ends the whole conversion.
std::optional<double> divide(double numerator, double divisor) {
    if (divisor == 0) return std::nullopt;
    return numerator / divisor;
}

std::optional<std::int32_t> roundToInt32(std::optional<double> value) {
    if (!value) return std::nullopt;
    return platform::ToInt32(*value);
}

std::optional<std::int32_t> times1600(std::int32_t value) {
    // The product is formed in 64 bits so that an overflow can be detected rather than wrap.
    const std::int64_t product = std::int64_t(value) * 1600;
    if (product < INT32_MIN || product > INT32_MAX) return std::nullopt;
    return std::int32_t(product);
}

// Encoder-pulse values scale with the old resolution ratio o(2) / o(3).
std::optional<std::int32_t> rescaleByResolution(std::int32_t value, const OldParameterValues& o) {
    const auto product = times1600(value);
    const auto ratio = divide(o[2], o[3]);
    if (!product || !ratio) return std::nullopt;
    // With o[2] = 3200 and o[3] = 1 the ratio is 3200, so 100 becomes 160000 / 3200 = 50. A zero
    // in either o[2] or o[3] ends the conversion.
    return roundToInt32(divide(*product, *ratio));
}

std::optional<std::int32_t> pulseMultiplier(const OldParameterValues& o) {
    // The resolution ratio is rounded before the second division, so merging the two steps could
    // change the result. With o[2] to o[5] as 3200, 1, 2, 1 the result is 3200 / 2 = 1600.
    const auto t = roundToInt32(divide(o[2], o[3]));
    const auto ratio = divide(o[4], o[5]);
    if (!t || !ratio) return std::nullopt;
    const auto v = roundToInt32(divide(*t, *ratio));
    if (!v) return std::nullopt;
    // A quotient that rounds to 0 is raised to 1.
    return *v == 0 ? 1 : *v;
}

std::optional<std::int32_t> newValue(int n, const OldParameterValues& o) {
    switch (n) {
    case 4:
        return pulseMultiplier(o);
    case 5:
    case 46:
        return 0;
    case 17:
    case 18:
        return rescaleByResolution(o[n], o);
    case 27:
        // Codes 4 and 5 trade places. Case 32 still passes the old code, which is what
        // ApplyHomingSign expects.
        return o[27] == 4 ? 5 : o[27] == 5 ? 4 : o[27];
    case 32:
        return ApplyHomingSign(o[32], o[27], o[28]);
    case 33:
        return roundToInt32(divide(o[33], 100));
    case 45:
        return RemapInputModeBits(o[45]);
    case 51: {
        // The net effect is a division by 16 (160 gives 10), but the product must fit 32 bits, so
        // a value above 1342177 ends the conversion.
        const auto product = times1600(o[51]);
        if (!product) return std::nullopt;
        return roundToInt32(divide(*product, 25600));
    }
    default:
        return o[n];
    }
}

} // namespace

QList<QByteArray> TextFileLines(QByteArrayView content) {
    QList<QByteArray> lines = content.toByteArray().split('\n');
    // Just one empty entry is dropped, so blank lines before the final line end still count as
    // lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the last line's end
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

bool IsOldParameterHeader(QByteArrayView line) {
    return line == kParameterHeader || line == kParameterHeaderWithSystem;
}

std::optional<std::int32_t> ReadOldFileInteger(QByteArrayView line) {
    const QByteArrayView text = line.trimmed();
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        const QByteArrayView digits = text.sliced(2);
        // The limit counts leading zeros too. Eight digits fill the 32 bits, and the cast below
        // makes &HFFFFFFFF read as -1.
        if (digits.size() > 8) return std::nullopt;
        bool ok = false;
        const std::uint32_t value = digits.toByteArray().toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return std::int32_t(value);
    }
    const QString decimal = QString::fromLatin1(text);
    if (!platform::IsNumeric(decimal)) return std::nullopt;
    return platform::ToInt32(platform::ParseLeadingNumber(decimal));
}

std::optional<OldParameterValues> ReadOldParameterValues(const QList<QByteArray>& lines) {
    OldParameterValues values{};
    // One extra line is needed for the header at index 0, whose text is not checked here. Lines
    // after the sixtieth value are ignored.
    if (lines.size() < qsizetype(values.size()) + 1) return std::nullopt;
    for (std::size_t n = 0; n < values.size(); ++n) {
        const auto value = ReadOldFileInteger(lines[qsizetype(n) + 1]);
        if (!value) return std::nullopt;
        values[n] = *value;
    }
    return values;
}

CommandFileTorques ReadCommandFileTorques(const QList<QByteArray>& lines) {
    if (lines.isEmpty() || lines.first() != kCommandHeader)
        return {CommandFileStatus::WrongHeader, kDefaultTorqueSelection};
    // Lines 2 to 21 hold the velocities and acceleration times; torques 1 to 5 follow.
    constexpr qsizetype kFirstTorqueLine = 21;
    TorqueSelection torques{};
    for (std::size_t k = 0; k < torques.size(); ++k) {
        // The list counts from 0, so index 21 is the 22nd line of the file.
        const qsizetype line = kFirstTorqueLine + qsizetype(k);
        const auto value = line < lines.size() ? ReadOldFileInteger(lines[line]) : std::nullopt;
        // One bad or missing line discards the torques already read, so defaults and file values
        // never mix.
        if (!value) return {CommandFileStatus::Unreadable, kDefaultTorqueSelection};
        torques[k] = *value;
    }
    return {CommandFileStatus::Ok, torques};
}

std::int32_t RemapInputModeBits(std::int32_t old) {
    std::int32_t bits = 0;
    if (old & 1) bits = 1024;
    // This assigns rather than adds, so it has to cover bit 0 as well: 5120 is 1024 + 4096. The
    // later bits add to it, and an old value of 7 gives 5124.
    if (old & 2) bits = (old & 1) ? 5120 : 4096;
    if (old & 4) bits += 4;
    if (old & 8) bits += 16;
    if (old & 16) bits += 256;
    if (old & 32) bits += 64;
    return bits;
}

std::optional<std::int32_t> ApplyHomingSign(std::int32_t old32, std::int32_t old27, std::int32_t old28) {
    const bool towardsSensor = old27 == 2 || old27 == 3;
    // The direction test flips for methods 2 and 3: a distance of 500 with old27 = 2 and old28 = 0
    // becomes -500, but with old27 = 0 and old28 = 0 it stays 500.
    const bool negate = towardsSensor ? old28 == 0 : old28 != 0;
    if (!negate) return old32;
    if (old32 == INT32_MIN) return std::nullopt;
    return -old32;
}

std::optional<PrmTexts> ConvertOldParameters(const OldParameterValues& old, const TorqueSelection& torques,
                                             const PrmPresets& presets, const PrmTexts& current) {
    PrmTexts texts = current;
    std::fill(texts.begin(), texts.begin() + kUserParamCount, QStringLiteral("0"));
    for (int n = 0; n < int(old.size()); ++n) {
        const auto value = newValue(n, old);
        if (!value) return std::nullopt;
        texts[n] = PrmValueText(n, *value);
    }
    // Values other than 1 and 2 select preset 0, which keeps the index within the three presets.
    ApplyInputPreset(presets, old[1] == 1 || old[1] == 2 ? old[1] : 0, texts);
    texts[63] = QStringLiteral("3E031D");
    // Parameter 46 itself is imported as 0, so bit 2 of its old value survives through parameter
    // 65 alone.
    texts[65] = (old[46] & 4) ? QStringLiteral("C") : QStringLiteral("0");
    for (int k = 0; k < int(torques.size()); ++k) {
        // The file's unit is 0.01 %, so 30000 becomes 300.
        const auto torque = roundToInt32(divide(torques[k], 100));
        if (!torque) return std::nullopt;
        texts[70 + k] = QString::number(*torque);
    }
    return texts;
}

} // namespace torvex2
