/*
 * Plays the drive's side of a waveform capture with a computed demonstration move. answer() is a
 * state machine advanced by the requests themselves: the first one with the run bit arms, the
 * first after the delay records all samples at once, and that one and those after it each fetch a
 * block. record() fills samples_ from the speed and torque formulas, and block() turns 16 of them
 * into text. After the last block the state is idle, so a further request with the run bit starts
 * a new capture.
 */
#include "tools/drivesim/Gen2WaveCapture.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace drivesim {

namespace {

constexpr int kRunBit = 0x80;
constexpr double kTopSpeed = 250.0; // rpm
constexpr double kRampMs = 40.0;
constexpr double kMoveMs = 160.0;
constexpr double kReturnStartMs = 200.0;
constexpr int kTimeScalesMs[4] = {50, 100, 200, 500};
constexpr double kDivisions = 10.0;

// An index past the end yields an empty array, which does not parse, so a missing argument gets
// the fallback just like a malformed one.
int HexArg(const QList<QByteArray>& parts, int index, int fallback) {
    bool ok = false;
    const int value = parts.value(index).toInt(&ok, 16);
    return ok ? value : fallback;
}

// Speed of one move of the demonstration: a trapezoid out and, after a pause, back.
double MoveSpeed(double t) {
    const auto trapezoid = [](double u) {
        if (u < 0 || u > kMoveMs) return 0.0;
        if (u < kRampMs) return kTopSpeed * u / kRampMs;
        if (u > kMoveMs - kRampMs) return kTopSpeed * (kMoveMs - u) / kRampMs;
        return kTopSpeed;
    };
    return trapezoid(t) - trapezoid(t - kReturnStartMs);
}

// Torque command in percent: acceleration plus a little friction.
double TorqueCommand(double t) {
    constexpr double dt = 1.0;
    // The slope is taken across 2 ms around t. On the ramp up it is 6.25 rpm per ms, which gives
    // 75 + 12 = 87 %; at top speed the friction of 12 % remains.
    const double acceleration = (MoveSpeed(t + dt) - MoveSpeed(t - dt)) / (2 * dt);
    const double speed = MoveSpeed(t);
    const double friction = speed > 0.5 ? 12.0 : speed < -0.5 ? -12.0 : 0.0;
    return acceleration * 12.0 + friction;
}

std::int16_t Sample16(double value) {
    return std::int16_t(std::clamp(std::lround(value), -32768L, 32767L));
}

// The unsigned cast gives negative samples as two's complement, -1 as "FFFF"; without it number()
// would write a minus sign. There is no padding.
QByteArray Hex16(std::int16_t value) {
    return QByteArray::number(std::uint16_t(value), 16).toUpper();
}

} // namespace

std::optional<QByteArray> Gen2WaveCapture::answer(const QList<QByteArray>& parts) {
    const int mode = HexArg(parts, 1, 0);
    if (!(mode & kRunBit)) {
        state_ = State::Idle;
        return "T;0";
    }
    if (state_ == State::Idle) {
        // Settings are read on leaving Idle, so those in later requests of the same capture are
        // ignored. Bits 5 and 6 of the mode choose the time scale: 0xC0 gives 2, 200 ms per
        // division.
        settings_ = {(mode >> 5) & 3, HexArg(parts, 2, 15), HexArg(parts, 3, 0), HexArg(parts, 4, 10),
                     HexArg(parts, 5, 13)};
        state_ = State::Armed;
        armed_.start();
    }
    if (state_ == State::Armed) {
        // Once the delay has passed, the same request goes on to get block 1; with a delay of 0
        // the arming request does.
        if (armed_.elapsed() < triggerDelayMs_) return "T;0";
        record(settings_);
        state_ = State::Sending;
        nextBlock_ = 1;
    }
    const int number = nextBlock_;
    // The count moves on before the loss is checked, so a lost block is skipped and not sent
    // again.
    if (++nextBlock_ > kBlocks) state_ = State::Idle;
    if (number == lostBlock_) return std::nullopt;
    return block(number);
}

bool Gen2WaveCapture::command(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool numeric = false;
    if (words.size() == 3 && words[0] == QLatin1String("lose") && words[1] == QLatin1String("block")) {
        const int number = words[2].toInt(&numeric);
        if (!numeric || number < 0 || number > kBlocks) return false;
        lostBlock_ = number;
        return true;
    }
    const int ms = words.value(1).toInt(&numeric);
    if (words.value(0) != QLatin1String("trigger") || !numeric || ms < 0) return false;
    triggerDelayMs_ = ms;
    return true;
}

void Gen2WaveCapture::record(const Settings& settings) {
    // Ten divisions spread over 256 samples: 50 ms per division is about 1.95 ms per sample.
    const double msPerSample = kTimeScalesMs[std::clamp(settings.timeScale, 0, 3)] * kDivisions / kSamples;
    // The trigger (the start of the move) lies where the monitor's marker points.
    const double triggerSample = 20.6 + std::clamp(settings.position, 0, 30) * 256.0 / 36.0;
    for (int k = 0; k < kSamples; ++k) {
        const double t = (k - triggerSample) * msPerSample;
        // Read 10 ms ahead, so the commanded speed leads the actual one.
        const double command = MoveSpeed(t + 10.0);
        const double speed = MoveSpeed(t) + 4.0 * std::sin(k * 0.9);
        const double torque = TorqueCommand(t);
        const double values[5] = {speed, command, torque,
                                  0.9 * TorqueCommand(t - 5.0) + 2.0 * std::sin(k * 1.3), 0.6 * MoveSpeed(t)};
        // The look 20 ms back keeps the axis "moving" for a while after it has stopped.
        const bool moving = std::abs(MoveSpeed(t)) > 0.5 || std::abs(MoveSpeed(t - 20.0)) > 0.5;
        std::array<bool, 11> signal{};
        signal[0] = !moving;                                                 // in position
        signal[1] = std::abs(torque) > 100.0;                                // torque limit
        signal[2] = std::abs(speed) >= kTopSpeed;                            // speed limit
        signal[3] = t >= -20.0 && t < 40.0;                                  // IN0: start
        signal[4] = t >= kReturnStartMs - 20.0 && t < kReturnStartMs + 40.0; // IN1: return start
        signal[5] = (k / 32) % 2 == 1;                                       // IN2 to IN4: slow patterns
        signal[6] = (k / 64) % 2 == 1;
        signal[7] = false;
        signal[8] = !moving; // OUT0: in position
        signal[9] = moving;  // OUT1: moving
        signal[10] = false;  // OUT2: alarm
        int status = 0;
        for (int bit = 0; bit < 8; ++bit)
            status |= signal[std::size_t(bit)] ? 1 << bit : 0;
        // The outputs are asked for as bits 16 to 18 and recorded in the low bits.
        if (settings.statusBit >= 16) {
            status &= ~0x7;
            for (int out = 0; out < 3; ++out)
                status |= signal[std::size_t(8 + out)] ? 1 << out : 0;
        }
        Sample& sample = samples_[std::size_t(k)];
        sample.status = std::int16_t(status);
        // Sources 10 to 14 pick the five values in order; others are clamped to the nearest, which
        // keeps the index in range.
        sample.ch1 = Sample16(values[std::clamp(settings.source1 - 10, 0, 4)]);
        sample.ch2 = Sample16(values[std::clamp(settings.source2 - 10, 0, 4)]);
    }
}

QByteArray Gen2WaveCapture::block(int number) const {
    QByteArray reply = "T;" + QByteArray::number(number, 16).toUpper();
    for (int j = 0; j < 16; ++j) {
        // Blocks count from 1: block 1 holds samples 0 to 15, block 16 samples 240 to 255. Channel
        // 2 goes out before channel 1.
        const Sample& s = samples_[std::size_t((number - 1) * 16 + j)];
        reply += ';' + Hex16(s.status) + ';' + Hex16(s.ch2) + ';' + Hex16(s.ch1);
    }
    return reply;
}

} // namespace drivesim
