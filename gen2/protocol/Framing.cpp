#include "gen2/protocol/Framing.h"

#include "gen2/protocol/ReplyParsing.h"
#include "platform/NumberText.h"

#include <QRegularExpression>

namespace torvex2 {

namespace {

QByteArray Latin1(const QString& text) {
    return text.toLatin1();
}

QByteArray Hex16Text(int value) {
    return Latin1(platform::Hex16(std::int16_t(value)));
}
QByteArray Hex32Text(std::int32_t value) {
    return Latin1(platform::Hex32(value));
}

bool IsPlainHexDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    return digits.match(text).hasMatch();
}

// The text a parameter field puts on the wire and the value its check sum counts.
struct ParamWireValue {
    QByteArray text;
    std::int32_t value = 0;
};

ParamWireValue WireValue(const ParamFieldText& field) {
    if (field.hex) {
        if (IsPlainHexDigits(field.text))
            return {Latin1(field.text), std::int32_t(field.text.toUInt(nullptr, 16))};
        // Anything else typed into a hexadecimal field goes out normalised, so the driver never
        // sees characters it cannot read.
        const std::int32_t value = SignedHexToLong(field.text);
        return {Hex32Text(value), value};
    }
    const std::int32_t value = platform::SaturateToInt32(platform::ParseLeadingNumber(field.text));
    return {Hex32Text(value), value};
}

} // namespace

QString AxisItemText(int index) {
    if (index == kAxisItemCount - 1) return QStringLiteral("9A");
    if (index < 0 || index >= kAxisItemCount) return QStringLiteral("0");
    return QString::number(index);
}

QByteArray AxisAddress(int axisIndex, bool axisAddressing) {
    if (!axisAddressing) return QByteArray::fromRawData("99", 2);
    // Axes 10 to 14 are one hexadecimal digit behind a 0; an index beyond the list is axis 0.
    static constexpr const char* addresses[kAxisItemCount] = {"00", "01", "02", "03", "04", "05", "06", "07",
                                                              "08", "09", "0A", "0B", "0C", "0D", "0E", "9A"};
    const bool listed = axisIndex >= 0 && axisIndex < kAxisItemCount;
    return QByteArray::fromRawData(listed ? addresses[axisIndex] : "00", 2);
}

QByteArray ParamReadCommand(int block) {
    if (block == 1) return "R;01";
    if (block == 2) return "R;02";
    return "R;00";
}

QByteArray ParamWriteCommand(int block, std::span<const ParamFieldText> allParams) {
    int first = 0, count = 40;
    QByteArray command = "W;00;";
    if (block == 1) {
        first = 40;
        command = "W;01;";
    } else if (block == 2) {
        first = 80;
        count = 30;
        command = "W;02;";
    }
    std::uint32_t total = 0;
    for (int n = first; n < first + count; ++n) {
        const ParamWireValue wire =
            n < int(allParams.size()) ? WireValue(allParams[n]) : ParamWireValue{"0", 0};
        command += wire.text + ';';
        total += std::uint32_t(wire.value) & 0xFFFF;
    }
    // The sum travels as a signed 16-bit number written in 32-bit form, with no separator after it.
    return command + Hex32Text(std::int16_t(std::uint16_t(total & 0xFFFF)));
}

QByteArray TableReadCommand(int point) {
    return "TBLR2;" + Hex16Text(point);
}

QByteArray TableWriteCommand(int point, std::span<const std::int32_t> words) {
    QByteArray command = "TBLW2;" + Hex16Text(point) + ';';
    for (std::int32_t word : words)
        command += Hex32Text(word) + ';';
    return command;
}

QByteArray MonitorValuesCommand(const QString& address1, const QString& address2) {
    const auto complete = [](const QString& address) {
        const QString typed = address.right(8);
        return Latin1(QStringLiteral("FFFF0000").left(8 - typed.size()) + typed);
    };
    return "VV;" + complete(address1) + ';' + complete(address2) + ';';
}

QByteArray TriggerCommand(const TriggerSettings& s) {
    const int mode = s.timeScaleIndex * 32 + s.captureRun * 128 + s.edgeIndex * 8 + s.triggerSourceIndex;
    // List items 0 to 7 select status bits 0 to 7, later items bits 16 and on.
    const int statusBit = s.statusIndex < 8 ? s.statusIndex : s.statusIndex + 8;
    return "T;" + Hex16Text(mode) + ';' + Hex16Text(s.trgPosition) + ';' +
           Latin1(QString::number(statusBit & 0xFF, 16).toUpper()) + ';' + Hex16Text(s.source1Index + 10) +
           ';' + Hex16Text(s.source2Index + 10);
}

QByteArray MonitorSelectCommand(int itemIndex) {
    return "MON;" + Hex16Text(itemIndex);
}

} // namespace torvex2
