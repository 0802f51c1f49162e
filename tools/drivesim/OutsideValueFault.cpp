#include "tools/drivesim/OutsideValueFault.h"

#include <QStringList>

namespace drivesim {

namespace {

struct FieldPlace {
    qsizetype at = -1; // frame index of its first digit; -1: none
    qsizetype digits = 0;
};

// Second generation: STX, two address characters, ";", the name, then ";" and each field.
FieldPlace FirstGen2Field(const QByteArray& frame) {
    const qsizetype separator = frame.indexOf(';', 4);
    if (separator < 0) return {};
    qsizetype end = separator + 1;
    while (end < frame.size() && frame[end] != ';' && frame[end] != '\x03')
        ++end;
    return {separator + 1, end - separator - 1};
}

// First generation: STX, the axis digit, the code, then the fields at fixed places.
FieldPlace Gen1Field(const QByteArray& frame) {
    const QByteArray code = frame.mid(2, 2);
    if (code == "pa" || code == "PR" || code == "CR") return {4, 8};
    if (code == "ca" || code == "VR" || code == "QR") return {4, 4};
    if (code == "ta" || code == "TR") return {9, 8};
    return {};
}

QByteArray Pushed(QByteArray frame, FieldPlace field, qsizetype width) {
    if (field.at < 0 || field.digits < 1 || field.digits > 8 || field.at + field.digits > frame.size())
        return frame;
    bool hexadecimal = false;
    const quint32 value = frame.mid(field.at, field.digits).toUInt(&hexadecimal, 16);
    if (!hexadecimal) return frame;
    const quint32 pushed = value ^ (quint32(1) << (4 * width - 2));
    return frame.replace(field.at, field.digits,
                         QByteArray::number(pushed, 16).toUpper().rightJustified(width, '0'));
}

} // namespace

bool OutsideValueFault::command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2 || words[0] != QLatin1String("outside")) return false;
    chosen_.insert(words[1].toLatin1());
    return true;
}

QByteArray OutsideValueFault::deliver(const QByteArray& which, QByteArray frame) {
    if (chosen_.erase(which) == 0) return frame;
    if (generation_ == Generation::Second) {
        const FieldPlace field = FirstGen2Field(frame);
        // Eight digits hold the flipped bit; the drive writes its fields without leading zeros.
        return Pushed(frame, field, 8);
    }
    const FieldPlace field = Gen1Field(frame);
    return Pushed(frame, field, field.digits);
}

} // namespace drivesim
