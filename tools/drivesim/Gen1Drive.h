#pragma once

#include "tools/drivesim/Gen1Capture.h"
#include "tools/drivesim/Gen1ParameterStore.h"
#include "tools/drivesim/Gen1PointStore.h"
#include "tools/drivesim/OutsideValueFault.h"
#include "tools/drivesim/SimDrive.h"

#include <array>

namespace drivesim {

// A first-generation driver: answers the monitor poll "ma", the parameter requests "pa", "PR",
// "PW" and "PT" (parameter 77 hexadecimal is the driver version), the point and command tables
// (Gen1PointStore) and what Gen1Capture knows (waveform capture, alarms, refusals); the software
// reset "RT" (no answer) takes the non-volatile parameters, the axis number among them; any other
// code is refused with "ER" kind 0. A command to all axes (axis digit F, or a lower-case f) is never
// answered. Console commands: those of Gen1Capture, and faults of the line for one reply: "lose CC"
// drops the byte in the middle of the next reply of code CC, "damage CC" replaces it by one that no
// reply holds ("?"); "outside CC" pushes a value of the next reply of code CC out of range
// (OutsideValueFault); "separator C" separates the fields of every reply by C (one character, or
// "space") instead of ";". "dump parameters", "dump points" (mode, position, velocity entry,
// acceleration entry and wait of each point) and "dump commands" (velocities, acceleration times,
// torques 0-7) print what it holds in RAM (StateDump).
class Gen1Drive final : public SimDrive {
public:
    explicit Gen1Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;
    bool command(const QString& line) override;
    QByteArray fromAnotherAxis(const QByteArray& frame) const override;
    std::optional<QByteArray> unsolicited() override;

private:
    std::optional<QByteArray> reply(const QByteArray& request);
    QByteArray monitorReply();
    bool dump(const QString& what) const;
    QByteArray frame(const QByteArray& text) const;
    // The frame as the line delivers it: with the fault asked for its code, once.
    QByteArray delivered(QByteArray frame);

    QByteArray loseCode_;
    QByteArray damageCode_;
    OutsideValueFault outside_{OutsideValueFault::Generation::First};
    char separator_ = ';';

    int axis_;
    Gen1Capture capture_;
    std::int32_t position_ = 0;
    Gen1ParameterStore parameters_;
    Gen1PointStore tables_;
};

} // namespace drivesim
