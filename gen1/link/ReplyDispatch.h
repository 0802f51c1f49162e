#pragma once

#include "gen1/state/Context.h"

#include <optional>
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

// What a complete frame is to the link.
enum class ReplyRole {
    Answer,     // answers the request in flight: its code is that request's code, or "ER"
    PollAnswer, // a monitor reply while polls are on their way and no request is being resent
    Notice,     // a waveform notice ("wr", "wd") while a capture runs
    LateAnswer, // the answer to an extra send of a request answered before
    Stray,      // anything else: it ends no wait, advances no transfer and stores no table data
};

// The one rule by which a frame answers. During the search only a frame from an axis already
// asked at the present rate answers at all: a slow driver's late answer names its own axis, never
// the candidate asked since.
ReplyRole RoleOf(const Module& module, const QString& frame);
// The axis a frame comes from when the search has asked that axis at the present rate.
std::optional<int> SearchedAxisOf(const ComSearchState& search, const QString& frame);

// A reply that cannot be handled (a field out of range); the link answers it with the
// communication failure box.
class ReplyHandlingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "PR" answering `request`: the answer to the driver-version query sets the driver version (and
// ends a search); otherwise it belongs to a running parameter read.
void ParseParameterRead(Context& context, const QString& frame, const QString& request);

// The replies that fill the table, waveform and alarm windows and end their transfers, handed on
// by code to the handlers of the parameter table, the point and command tables, and the waveform,
// alarm and error replies.
void HandleTableWaveAlarmReply(Context& context, const QString& code, const QString& frame);

} // namespace torvex106
