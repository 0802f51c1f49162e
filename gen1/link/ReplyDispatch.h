#pragma once

#include "gen1/state/Context.h"

#include <stdexcept>

namespace torvex106 {

// Where the dispatcher hands a reply, by its echoed two-letter code (exact, case-sensitive).
enum class ReplyRoute {
    Monitor,        // "ma"
    ParameterRead,  // "PR"
    TableWaveAlarm, // the table, waveform, alarm and driver-error replies
    Default,        // acknowledgements of console commands, "QP", "wt" and unknown codes
};

ReplyRoute RouteOf(const QString& code);

// A reply that cannot be handled (a field out of range); the link answers it with the
// communication failure box.
class ReplyHandlingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "PR": outside a running parameter read, the answer to the driver-version query sets the
// driver version.
void ParseParameterRead(Context& context, const QString& frame);

// The replies that fill the table, waveform and alarm windows and end their transfers, handed on
// by code to the handlers of the parameter table, the point and command tables, and the waveform,
// alarm and error replies.
void HandleTableWaveAlarmReply(Context& context, const QString& code, const QString& frame);

} // namespace torvex106
