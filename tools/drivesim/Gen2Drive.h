#pragma once

#include "tools/drivesim/Gen2Monitors.h"
#include "tools/drivesim/Gen2ParameterStore.h"
#include "tools/drivesim/Gen2PointStore.h"
#include "tools/drivesim/Gen2ReplyFaults.h"
#include "tools/drivesim/Gen2TestOperations.h"
#include "tools/drivesim/Gen2WaveCapture.h"
#include "tools/drivesim/OutsideValueFault.h"
#include "tools/drivesim/SimDrive.h"

#include <cstdint>

namespace drivesim {

// A second-generation driver: answers the identification, the status poll and the tool windows'
// polls of its own axis address (and of the common address "99"), keeps 110 parameters that it
// reads and writes by block and a point table of 256 points (TBLR2, TBLW2), saves both on
// "FLASH", acts on the test operations and answers the monitor polls with its alarms and motion,
// ERR for anything else.
// Console commands: "alarm N" (raise alarm N, 1-15; 0 clears), "servo on|off", "run on|off",
// "rom N" (ROM version × 100), "model N", "trigger MS" (delay of a waveform capture's trigger),
// "lose block N" (the reply carrying block N of a capture goes missing; 0: none), "busy on|off"
// (a drive not ready yet: every request of its address is answered "ERR"), and the line faults of
// one chosen reply that Gen2ReplyFaults knows ("damage TBLR2;5 joined", "late R;01 3600") and a
// value pushed out of range in one ("outside R;00", OutsideValueFault). "dump parameters" and
// "dump points" print what it holds in RAM (StateDump).
class Gen2Drive final : public SimDrive {
public:
    explicit Gen2Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;
    bool command(const QString& line) override;
    QByteArray fromAnotherAxis(const QByteArray& frame) const override;

    // The two address characters of axis 0-14, or "9A" for 15.
    static QByteArray AddressOf(int axis);

private:
    QByteArray reply(const QByteArray& text) const;
    // The reply to a request of this drive's address, as the drive sends it (before the line's faults).
    std::optional<QByteArray> replyTo(const QByteArray& request);
    std::uint32_t statusWord() const;
    bool dump(const QString& what) const;

    QByteArray address_;
    int romVersion_ = 224;
    int model_ = 2;
    bool busy_ = false;
    Gen2ParameterStore parameters_;
    Gen2PointStore points_;
    Gen2TestOperations operations_;
    Gen2Alarms alarms_;
    Gen2WaveCapture wave_;
    Gen2ReplyFaults faults_;
    OutsideValueFault outside_{OutsideValueFault::Generation::Second};
};

} // namespace drivesim
