#include "tools/drivesim/Gen2Drive.h"

namespace drivesim {

Gen2Drive::Gen2Drive(int axis) : axis_(axis), parameters_(axis) {}

bool Gen2Drive::addressed(const QByteArray& address) const {
    // Axes 10 to 14 are written 0A to 0E; "9A" and "99" reach whichever drive is on the line.
    const QByteArray own = QByteArray::number(axis_, 16).toUpper().rightJustified(2, '0');
    return address == own || address == "9A" || address == "99";
}

std::optional<QByteArray> Gen2Drive::answer(const QByteArray& request) {
    // A request is "aa;command", aa the axis address.
    if (request.size() < 3 || request[2] != ';') return std::nullopt;
    const QByteArray address = request.left(2);
    if (!addressed(address)) return std::nullopt;
    const QByteArray command = request.mid(3);
    if (auto reply = parameters_.answer(address, command)) return reply;
    if (auto reply = answerIdentification(address, command)) return reply;
    return '\x02' + address + ";ERR\x03";
}

std::optional<QByteArray> Gen2Drive::answerIdentification(const QByteArray& address,
                                                          const QByteArray& command) const {
    // Motor model 2, ROM 2.24, input terminals EMC, SVON, ARST, POT, NOT; outputs RDY, INP, ALM, ...
    if (command == "CND") return '\x02' + address + ";CND;2;E0;1;5;6;8;9;0;0;0;0;0;0;0;1;2;3;17;1F\x03";
    if (command == "S") return '\x02' + address + ";S;0;0;0;0\x03";
    return std::nullopt;
}

} // namespace drivesim
