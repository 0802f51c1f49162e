/*
 * Simulates one axis and the command inputs that drive it. answer() handles RESET itself, offers
 * other words to answerInput(), which accepts its words in any state, and last to answerMotion(),
 * which can refuse with "ERR". A start stores a signed run speed and a target or jog direction;
 * the motion itself happens in advance(), which answer() does not call, so the caller has to do so
 * to keep the state current. The status and signal words are built from the fields these methods
 * set.
 */
#include "tools/drivesim/Gen2TestOperations.h"

#include "tools/drivesim/Gen2Monitors.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace drivesim {

namespace {

constexpr double kPulsesPerTurn = 8000;
constexpr double kMovingTorque = 35; // % while the axis runs
constexpr double kHoldingTorque = 3; // % at rest with the servo on

// The inputs of signal word 3 that the on/off buttons switch.
struct SwitchedInput {
    const char* on;
    const char* off;
    int bit;
};
constexpr SwitchedInput kInputs3[] = {
    {"DECON", "DECOFF", 6},      {"HOLDON", "HOLDOFF", 7},    {"SBKON", "SBKOFF", 9},
    {"EXIN1ON", "EXIN1OFF", 10}, {"EXIN2ON", "EXIN2OFF", 11}, {"EXIN3ON", "EXIN3OFF", 12},
    {"MFINON", "MFINOFF", 14},
};
// Bits of signal word 3 that the starts hold while their move runs.
constexpr int kStartBit = 2, kStartPulseBit = 3, kZeroStartBit = 4, kZeroStartPulseBit = 5;
constexpr int kJogForwardBit = 0, kJogReverseBit = 1;

// Takes up to 8 hexadecimal digits as a signed 32-bit word, so "FFFFFC18" gives -1000. A missing,
// empty, longer or non-hexadecimal field gives nothing, which the callers answer with "ERR".
std::optional<std::int32_t> HexArgument(const QList<QByteArray>& request) {
    if (request.size() < 2 || request[1].isEmpty() || request[1].size() > 8) return std::nullopt;
    bool ok = false;
    const auto value = std::uint32_t(request[1].toULongLong(&ok, 16));
    return ok ? std::optional(std::int32_t(value)) : std::nullopt;
}

std::uint32_t Bit(int bit, bool set) {
    return set ? 1U << bit : 0;
}

} // namespace

// The clamp comes before the cast because converting a double outside the 32-bit range is
// undefined, and a long jog can take the position there.
std::int32_t Gen2Axis::presentPulses() const {
    return std::int32_t(std::clamp(std::round(position), -2147483648.0, 2147483647.0));
}

Gen2TestOperations::Gen2TestOperations() : lastAdvance_(std::chrono::steady_clock::now()) {}

void Gen2TestOperations::advance() {
    const auto now = std::chrono::steady_clock::now();
    // A drive left alone for long does not jump when asked again.
    const double seconds = std::min(std::chrono::duration<double>(now - lastAdvance_).count(), 1.0);
    lastAdvance_ = now;
    // Hold stops the axis but leaves the target and run speed alone, so the same move goes on
    // after HOLDOFF.
    const bool mayRun = servoOn_ && !hold_ && runSpeed_ != 0;
    axis_.speed = mayRun ? runSpeed_ : 0;
    if (mayRun) {
        // rpm to pulses for the time passed, with the sign of the run speed: 3000 rpm is 400000
        // pulses a second, so 10 ms give a step of 4000.
        const double step = runSpeed_ * kPulsesPerTurn / 60 * seconds;
        // A target within reach of this step is taken exactly: with 500 pulses left and a step of
        // 800 the axis lands on the target instead of passing it. A jog has no target and runs on
        // until stop().
        if (axis_.target && std::abs(*axis_.target - axis_.position) <= std::abs(step)) {
            axis_.position = *axis_.target;
            axis_.target.reset();
            axis_.speed = runSpeed_ = 0;
            if (axis_.zeroReturning) axis_.zeroReturned = true;
            axis_.zeroReturning = axis_.pointRunning = false;
            // Arrival ends the pulse starts by itself; the STRON and ZSTRON bits stay set until
            // STROFF or ZSTROFF.
            inputs3_ &= ~(Bit(kStartPulseBit, true) | Bit(kZeroStartPulseBit, true));
        } else {
            axis_.position += step;
        }
    }
    // TSEL0 to TSEL4 limit the torque to 10 to 50 %. As a move needs 35 %, selections 3 and 4
    // change nothing in the torque shown.
    const double limit = torqueSelect_ >= 0 ? 10.0 * (torqueSelect_ + 1) : kMovingTorque;
    const double torque = axis_.moving() ? std::min(kMovingTorque, limit) : kHoldingTorque;
    axis_.torque = servoOn_ ? std::copysign(torque, axis_.speed < 0 ? -1.0 : 1.0) : 0;
    axis_.torquePeak = std::max(axis_.torquePeak, std::abs(axis_.torque));
}

void Gen2TestOperations::startMove(double target, double rpm) {
    // Must be worked out before the axis moves, since it is the distance from the present
    // position.
    axis_.lastMove = std::int32_t(std::lround(target - axis_.position));
    axis_.target = target;
    // The speed takes its sign from the direction of the target, whatever the sign of rpm, and is
    // at least 1 rpm, as advance() would never finish a move at speed 0.
    runSpeed_ = std::copysign(std::max(std::abs(rpm), 1.0), target - axis_.position);
}

void Gen2TestOperations::startPoint(int point, const Gen2PointStore& points, double fallbackRpm) {
    const Gen2PointStore::Point& words = points.point(point);
    axis_.currentPoint = point;
    axis_.pointRunning = true;
    // Bit 0 of word 5 makes word 0 a distance instead of a position. Point 1 of the store's
    // initial table holds -2000 at 501 rpm, incremental: started at 1000, it goes to -1000.
    const bool incremental = (words[5] & 1) != 0;
    const double target = incremental ? axis_.position + words[0] : double(words[0]);
    startMove(target, words[1] > 0 ? words[1] : fallbackRpm);
}

// Ends a move or jog where the axis stands. The servo, the hold and the STRON and ZSTRON bits are
// left as they are.
void Gen2TestOperations::stop() {
    axis_.target.reset();
    axis_.speed = runSpeed_ = 0;
    axis_.pointRunning = axis_.zeroReturning = false;
    jog_ = 0;
    inputs3_ &= ~(Bit(kJogForwardBit, true) | Bit(kJogReverseBit, true) | Bit(kStartPulseBit, true) |
                  Bit(kZeroStartPulseBit, true));
}

void Gen2TestOperations::stopForAlarm() {
    stop();
    servoOn_ = false;
}

// Everything returns to its initial value, the clock of advance() included, except for the
// position and the current point, which are put back from the copy taken first.
void Gen2TestOperations::reset() {
    const Gen2Axis at = axis_;
    *this = Gen2TestOperations();
    axis_.position = at.position;
    axis_.currentPoint = at.currentPoint;
}

std::optional<QByteArray> Gen2TestOperations::answer(const QList<QByteArray>& request, Gen2PointStore& points,
                                                     const Gen2ParameterStore& parameters,
                                                     Gen2Alarms& alarms) {
    const QByteArray& word = request[0];
    if (word == "RESET") {
        // The CPU starts again: it answers nothing and forgets every input and present alarm.
        reset();
        alarms.resetAll();
        return QByteArray();
    }
    // Inputs are tried first, so words such as STOP and SVOFF work even with an alarm present or
    // the servo off.
    if (auto reply = answerInput(word)) return reply;
    return answerMotion(request, points, parameters, alarms.present() != 0);
}

std::optional<QByteArray> Gen2TestOperations::answerInput(const QByteArray& word) {
    for (const SwitchedInput& input : kInputs3) {
        if (word == input.on || word == input.off) {
            const bool on = word == input.on;
            // The bit is cleared before it is set again, so repeating an ON or OFF changes
            // nothing: HOLDON gives 0x80 however often it comes.
            inputs3_ = (inputs3_ & ~Bit(input.bit, true)) | Bit(input.bit, on);
            if (input.bit == 7) hold_ = on;
            return word;
        }
    }
    if (word == "RSELON" || word == "RSELOFF") {
        rsel_ = word == "RSELON";
        return word;
    }
    // The length is checked before word[4] is read: "TSEL3ON" has 7 characters and its digit at
    // index 4.
    if (word.startsWith("TSEL") && word.endsWith("ON") && word.size() == 7 && word[4] >= '0' &&
        word[4] <= '4') {
        torqueSelect_ = word[4] - '0';
        return word;
    }
    if (word == "TSELOFF") {
        torqueSelect_ = -1;
        return word;
    }
    if (word == "STROFF" || word == "ZSTROFF") {
        // Each pulse bit lies right above its start bit, so one OFF word clears both forms. The
        // move already started goes on.
        const int first = word == "STROFF" ? kStartBit : kZeroStartBit;
        inputs3_ &= ~(Bit(first, true) | Bit(first + 1, true));
        return word;
    }
    if (word == "JOGOFF" || word == "STEPOFF" || word == "STOP") {
        stop();
        return word;
    }
    if (word == "SVOFF") {
        stop();
        servoOn_ = false;
        return word;
    }
    if (word == "EMCOFF") {
        // Ends the emergency stop but leaves the servo off; SVON has to follow.
        emergency_ = 0;
        return word;
    }
    return std::nullopt;
}

std::optional<QByteArray> Gen2TestOperations::answerMotion(const QList<QByteArray>& request,
                                                           Gen2PointStore& points,
                                                           const Gen2ParameterStore& parameters,
                                                           bool alarmPresent) {
    const QByteArray& word = request[0];
    if (word == "EMCON") {
        // The argument is the input given, 1 or 2, which signalWord2() shows as bit 2 or 3. It is
        // checked before the stop, so a bad request changes nothing.
        const auto kind = HexArgument(request);
        if (!kind || (*kind != 1 && *kind != 2)) return "ERR";
        stopForAlarm();
        emergency_ = *kind;
        return word;
    }
    if (word == "SVON") {
        if (alarmPresent || emergency_ != 0) return "ERR";
        servoOn_ = true;
        return word;
    }
    if (word == "ZSET" || word == "ESET") {
        const auto value = HexArgument(request);
        if (!value) return "ERR";
        if (word == "ZSET")
            axis_.position = *value;
        else
            axis_.deviation = *value;
        return word;
    }
    // The current point is the one started last, or point 0 if none was.
    if (word == "TDIN") {
        // Teaching: the present position becomes the point's absolute move.
        points.teach(axis_.currentPoint, axis_.presentPulses());
        return word;
    }

    const double jogSpeed = parameters.value(21);
    // The minimum of 6 characters guarantees a digit and a suffix behind "STEP".
    const bool stepStart = word.startsWith("STEP") && word.size() >= 6 && word[4] >= '0' && word[4] <= '3';
    const bool isMotion = word == "PJOG" || word == "NJOG" || word == "STRON" || word == "STRP" ||
                          word == "ZSTRON" || word == "ZSTRP" || word == "PNT" || stepStart;
    // Unknown words leave here before the servo check, so they are reported as not a test
    // operation rather than refused with "ERR".
    if (!isMotion) return std::nullopt;
    // Nothing moves without the servo, or while the axis is already on its way.
    if (!servoOn_ || alarmPresent || axis_.target || jog_ != 0) return "ERR";

    if (word == "PJOG" || word == "NJOG") {
        jog_ = word == "PJOG" ? 1 : -1;
        runSpeed_ = jog_ * std::max(jogSpeed, 1.0);
        axis_.lastMove = 0;
        inputs3_ |= Bit(jog_ > 0 ? kJogForwardBit : kJogReverseBit, true);
    } else if (stepStart) {
        // STEPnP and STEPnN feed step n forward or back; older drives start step n forward with STEPnON.
        const int n = word[4] - '0';
        // Parameters 23 to 26 hold the distances of steps 0 to 3. A zero falls back to 1000, 2000,
        // 4000 or 8000 pulses.
        const std::int32_t configured = parameters.value(23 + n);
        const double pulses = configured != 0 ? configured : 1000 << n; // a drive fresh from the factory
        const bool reverse = word.mid(5) == "N";
        if (word.mid(5) != "P" && !reverse && word.mid(5) != "ON") return "ERR";
        startMove(axis_.position + (reverse ? -pulses : pulses), jogSpeed);
    } else if (word == "PNT") {
        // The started point becomes the current one, which a later STRON, STRP or TDIN then uses.
        const auto point = HexArgument(request);
        if (!point || *point < 0 || *point >= Gen2PointStore::kPoints) return "ERR";
        startPoint(*point, points, jogSpeed);
    } else if (word == "STRON" || word == "STRP") {
        inputs3_ |= Bit(word == "STRON" ? kStartBit : kStartPulseBit, true);
        startPoint(axis_.currentPoint, points, jogSpeed);
    } else {
        inputs3_ |= Bit(word == "ZSTRON" ? kZeroStartBit : kZeroStartPulseBit, true);
        axis_.zeroReturning = true;
        // A new zero return withdraws the earlier result; advance() sets it again on arrival,
        // while stop() leaves it false.
        axis_.zeroReturned = false;
        startMove(0, parameters.value(29));
    }
    return word;
}

// "servo on" sets the servo directly, without the checks of SVON. "run on" makes the status report
// a running axis but moves nothing.
bool Gen2TestOperations::command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2) return false;
    const bool on = words[1] == QLatin1String("on");
    if (!on && words[1] != QLatin1String("off")) return false;
    if (words[0] == QLatin1String("servo")) {
        if (!on) stop();
        servoOn_ = on;
    } else if (words[0] == QLatin1String("run")) {
        forcedRunning_ = on;
    } else {
        return false;
    }
    return true;
}

std::uint32_t Gen2TestOperations::statusWord() const {
    // A held move has speed 0 but still its target or jog direction, so it does not count as in
    // position.
    const bool inPosition = !axis_.moving() && !axis_.target && jog_ == 0;
    // Servo off shows as bits 0 and 6, servo on as bit 31. A new object, at rest with the servo
    // off, gives 0x141.
    return Bit(0, !servoOn_) | Bit(3, axis_.pointRunning) | Bit(6, !servoOn_) | Bit(8, inPosition) |
           Bit(11, axis_.zeroReturned) | Bit(15, axis_.moving() || forcedRunning_) |
           Bit(19, torqueSelect_ >= 0 && axis_.moving()) | Bit(27, emergency_ != 0) | Bit(31, servoOn_);
}

std::uint32_t Gen2TestOperations::signalWord2() const {
    std::uint32_t word =
        Bit(2, emergency_ == 1) | Bit(3, emergency_ == 2) | Bit(5, servoOn_) | Bit(10, rsel_);
    // Selections 0 to 4 appear as bits 11 to 15, one at a time.
    if (torqueSelect_ >= 0) word |= Bit(11 + torqueSelect_, true);
    return word;
}

std::uint32_t Gen2TestOperations::signalWord3() const {
    return inputs3_;
}

} // namespace drivesim
