#include "tools/drivesim/Gen2Drive.h"

#include <QList>

namespace drivesim {

Gen2Drive::Gen2Drive(int axis) : axis_(axis) {}

std::optional<QByteArray> Gen2Drive::answer(const QByteArray& request) {
    // "AA;command": the axis as two hexadecimal digits, "99" for a request to any axis.
    const QByteArray address = request.left(2);
    const QByteArray own = QByteArray::number(axis_, 16).toUpper().rightJustified(2, '0');
    if (request.size() < 3 || request[2] != ';' || (address != own && address != "99")) return std::nullopt;
    const QByteArray body = reply(request.mid(3)).value_or(QByteArray("ERR"));
    return "\x02" + own + ';' + body + '\x03';
}

std::optional<QByteArray> Gen2Drive::reply(const QByteArray& command) {
    if (auto points = points_.answer(command)) return points;
    const QByteArray name = command.split(';').first();
    // Motor model 2, ROM version 2.24, the usual terminal functions.
    if (name == "CND") return QByteArray("CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5");
    if (name == "S") return QByteArray("S;0");
    return std::nullopt;
}

} // namespace drivesim
