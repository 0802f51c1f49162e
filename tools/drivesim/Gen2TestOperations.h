#pragma once

#include "tools/drivesim/Gen2ParameterStore.h"
#include "tools/drivesim/Gen2PointStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

namespace drivesim {

class Gen2Alarms;

// Where the axis of a second-generation driver is and how it moves, in encoder pulses (8000 to
// the turn) and rpm. Moves run at a constant speed, advanced by the clock on every request.
struct Gen2Axis {
    double position = 0;
    std::int32_t deviation = 0; // commanded minus present position
    double speed = 0;           // rpm, signed
    std::optional<double> target;
    std::int32_t lastMove = 0; // the amount of the last move started
    int currentPoint = 0;
    bool pointRunning = false;
    bool zeroReturning = false;
    bool zeroReturned = false;
    double torque = 0; // % of rated torque
    double torquePeak = 0;

    bool moving() const { return speed != 0; }
    std::int32_t presentPulses() const;
    std::int32_t commandPulses() const { return presentPulses() + deviation; }
};

// The command inputs that the test operations switch and the motion they start: servo on/off,
// emergency stop, jog, step feed, point and zero-return starts, hold, torque select, origin and
// deviation counter, teaching and CPU reset. The signal words of the status reply show the inputs.
class Gen2TestOperations {
public:
    Gen2TestOperations();

    // The reply (name and fields) to a test-operation request split at ";", or nothing when the
    // request is not one; an empty reply means the drive does not answer (a CPU reset).
    std::optional<QByteArray> answer(const QList<QByteArray>& request, Gen2PointStore& points,
                                     const Gen2ParameterStore& parameters, Gen2Alarms& alarms);
    // Console commands: "servo on|off", "run on|off".
    bool command(const QString& line);

    // An alarm stops the axis and switches the servo off.
    void stopForAlarm();
    // Brings the motion up to now.
    void advance();

    // The status word without the alarm bit, and the two signal words.
    std::uint32_t statusWord() const;
    std::uint32_t signalWord2() const;
    std::uint32_t signalWord3() const;

    const Gen2Axis& axis() const { return axis_; }
    bool servoOn() const { return servoOn_; }
    bool emergencyStop() const { return emergency_ != 0; }
    void resetTorquePeak() { axis_.torquePeak = 0; }
    // The CPU reset: every input off, the axis at rest where it stands.
    void reset();

private:
    std::optional<QByteArray> answerInput(const QByteArray& word);
    std::optional<QByteArray> answerMotion(const QList<QByteArray>& request, Gen2PointStore& points,
                                           const Gen2ParameterStore& parameters, bool alarmPresent);
    void startMove(double target, double rpm);
    void startPoint(int point, const Gen2PointStore& points, double fallbackRpm);
    void stop();

    std::chrono::steady_clock::time_point lastAdvance_;
    Gen2Axis axis_;
    bool servoOn_ = false;
    bool forcedRunning_ = false;
    int emergency_ = 0;         // 0 off, 1 or 2: the emergency-stop input given
    int jog_ = 0;               // 0 none, 1 forward, -1 reverse
    double runSpeed_ = 0;       // rpm the axis runs at when it may move, signed
    int torqueSelect_ = -1;     // -1 none, 0-4
    std::uint32_t inputs3_ = 0; // the on/off inputs shown in signal word 3
    bool rsel_ = false;
    bool hold_ = false;
};

} // namespace drivesim
