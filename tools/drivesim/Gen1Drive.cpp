/*
 * Answers requests made of an axis digit, a two-letter code and arguments. After the monitor poll,
 * a request is offered to the capture part, the parameter store and the point store in turn, and
 * the first that knows the code supplies the text. Replies, asked for or not, are framed first and
 * then pass through delivered(), which puts in the line faults set on the console. Each monitor
 * poll may also move the simulated position, so its answer depends on the polls before it.
 */
#include "tools/drivesim/Gen1Drive.h"

#include "tools/drivesim/StateDump.h"

#include <QStringList>

namespace drivesim {

namespace {

// Upper-case hexadecimal in exactly `digits` characters (two's complement for negative values).
QByteArray Hex(std::int64_t value, int digits) {
    // The mask cuts the sign extension, which padding alone would leave at 16 digits: -20 in 8
    // digits gives FFFFFFEC. `digits` must stay below 16, as a shift by 64 bits is undefined.
    const auto bits = std::uint64_t(value) & ((std::uint64_t(1) << (4 * digits)) - 1);
    return QByteArray::number(qulonglong(bits), 16).toUpper().rightJustified(digits, '0');
}

} // namespace

Gen1Drive::Gen1Drive(int axis) : axis_(axis), parameters_(axis) {}

QByteArray Gen1Drive::frame(const QByteArray& text) const {
    // The replies hold ";" only between their fields.
    return QByteArray(1, '\x02') + Hex(axis_, 1) + QByteArray(text).replace(';', separator_) +
           QByteArray(1, '\x03');
}

std::optional<QByteArray> Gen1Drive::answer(const QByteArray& request) {
    auto frame = reply(request);
    if (frame) *frame = delivered(*frame);
    return frame;
}

QByteArray Gen1Drive::delivered(QByteArray frame) {
    // STX and the axis digit come first, so the code starts at index 2. A refusal counts as code
    // "ER" here: a fault set for "PW" waits until a "PW" reply succeeds.
    const QByteArray code = frame.mid(2, 2);
    frame = outside_.deliver(code, frame);
    // Clearing the code first limits the fault to one reply. With both faults set for the same
    // code, the loss comes first and the damage waits for the next reply.
    if (!loseCode_.isEmpty() && code == loseCode_) {
        loseCode_.clear();
        frame.remove(frame.size() / 2, 1);
    } else if (!damageCode_.isEmpty() && code == damageCode_) {
        damageCode_.clear();
        frame[frame.size() / 2] = '?';
    }
    return frame;
}

std::optional<QByteArray> Gen1Drive::reply(const QByteArray& request) {
    if (request.size() < 3) return std::nullopt;
    const char target = request[0];
    if (target == 'F' || target == 'f') return std::nullopt; // every axis listens, none answers
    if (request.left(1) != Hex(axis_, 1)) return std::nullopt;
    const QByteArray code = request.mid(1, 2);
    if (code == "ma") return frame("ma" + monitorReply());
    // Before the stores, so that a refusal set on the console ("refuse PW 1") applies to any code.
    if (const auto text = capture_.answer(code, request.mid(3))) return frame(*text);
    if (auto reply = parameters_.answer(request.mid(1))) return frame(*reply);
    if (code == "RT") {
        // The axis may change here, so the next request has to carry the digit that the reset
        // returned.
        axis_ = parameters_.reset();
        return std::nullopt;
    }
    if (auto reply = tables_.answer(request.mid(1))) return frame(*reply);
    return frame("ER0");
}

// Axis 1 turns into 2 and any other axis into 1, so the digit always differs from the drive's own.
QByteArray Gen1Drive::fromAnotherAxis(const QByteArray& frame) const {
    // The frame is STX and the axis digit, then the reply.
    return QByteArray(frame).replace(1, 1, Hex(axis_ == 1 ? 2 : 1, 1));
}

bool Gen1Drive::dump(const QString& what) const {
    const Gen1PointStore::Tables& tables = tables_.ram();
    std::vector<std::int32_t> values;
    if (what == QLatin1String("parameters")) {
        for (int n = 0; n < Gen1ParameterStore::kCount; ++n)
            values.push_back(parameters_.value(n));
    } else if (what == QLatin1String("points")) {
        for (const Gen1PointStore::Point& p : tables.points)
            values.insert(values.end(), {p.mode, p.position, p.velocity, p.accel, p.wait});
    } else if (what == QLatin1String("commands")) {
        values.insert(values.end(), tables.velocity.begin(), tables.velocity.end());
        values.insert(values.end(), tables.accel.begin(), tables.accel.end());
        values.insert(values.end(), tables.torque.begin(), tables.torque.end());
    } else {
        return false;
    }
    PrintDump(qPrintable(what), values);
    return true;
}

bool Gen1Drive::command(const QString& line) {
    if (line.startsWith(QLatin1String("dump "))) return dump(line.mid(5));
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() == 2 && words[1].size() == 2 &&
        (words[0] == QLatin1String("lose") || words[0] == QLatin1String("damage"))) {
        (words[0] == QLatin1String("lose") ? loseCode_ : damageCode_) = words[1].toLatin1();
        return true;
    }
    if (words.size() == 2 && words[0] == QLatin1String("separator")) {
        // Splitting the line at spaces drops them, hence the word "space". STX and ETX are refused
        // because they mark the ends of a frame.
        const QByteArray separator =
            words[1] == QLatin1String("space") ? QByteArray(" ") : words[1].toLatin1();
        if (separator.size() != 1 || separator[0] == '\x02' || separator[0] == '\x03' ||
            separator[0] == '\x04')
            return false;
        separator_ = separator[0];
        return true;
    }
    // The first part that accepts the line ends the search; a line one part refuses is still
    // offered to the next.
    return outside_.command(line) || capture_.command(line) || SimDrive::command(line);
}

std::optional<QByteArray> Gen1Drive::unsolicited() {
    if (const auto text = capture_.unsolicited()) return delivered(frame(*text));
    return std::nullopt;
}

// The position advances per poll, not with time: the first two polls without an alarm report 100
// and 200, and an alarm freezes it.
QByteArray Gen1Drive::monitorReply() {
    // A slow run in the positive direction while no alarm shows.
    if (capture_.presentAlarm() == 0) position_ += 100;
    const bool running = capture_.presentAlarm() == 0;
    std::uint32_t status = 0x0001 | 0x0008;                                  // servo on, in position
    if (running) status |= 0x0010;                                           // run +
    // Without an alarm the word is 0019; with one it is 000A, in position but with servo on and
    // run both gone.
    if (capture_.presentAlarm() != 0) status = (status & ~0x0001u) | 0x0002; // alarm: servo off
    // The fields have no separators and are found by position alone, so their order and widths
    // must hold; the text is 95 characters long.
    QByteArray text;
    text += Hex(position_, 8);          // now position
    text += Hex(position_ + 20, 8);     // position command
    text += Hex(-20, 8);                // deviation
    text += Hex(0, 8);                  // rest command pulses
    text += Hex(running ? 1500 : 0, 4); // now velocity
    text += Hex(running ? 1500 : 0, 4); // command velocity
    text += Hex(running ? 1250 : 0, 4); // torque command, 12.50 %
    text += Hex(1, 2) + Hex(2, 2) + Hex(3, 2);
    text += Hex(30000, 4);  // torque limit 300.00 %
    text += Hex(0, 8);      // DEC-Z pulses
    text += Hex(0x0101, 4); // I/O word: OUT1 and IN1 closed
    text += Hex(status, 4);
    text += Hex(capture_.presentAlarm(), 2);
    text += QByteArray(19, '0');
    text += Hex(running ? 2000 : 0, 4); // torque peak 20.00 %
    return text;
}

} // namespace drivesim
