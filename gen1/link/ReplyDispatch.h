#pragma once

#include "gen1/link/Exchange.h"
#include "gen1/state/Module.h"

#include <optional>

namespace torvex106 {

// What a complete frame is to the link.
enum class ReplyRole {
    Answer,     // answers the request in flight: its code is that request's code, or "ER"
    PollAnswer, // a monitor reply while polls are on their way and no request is being resent
    Notice,     // a waveform notice ("wr", "wd") while a capture runs
    LateAnswer, // the answer to an extra send of a request answered before
    Stray,      // anything else: it ends no wait, advances no transfer and stores no table data
    OtherAxis,  // a stray from an axis nobody asked: it does not even show that the selected driver
                // is there
};

// The one rule by which a frame answers. A frame from an axis nobody asked is a stray of its own
// kind. Asked are, outside the search, the selected axis (polls, captures) and the axis the
// awaited request names, or the one named by a request whose late answers are still owed; during
// the search, an axis already asked at the present rate (a slow driver's late answer names its
// own axis, never the candidate asked since). Whether an answer counts is then its decoder's word
// (ReplyTable.h).
ReplyRole RoleOf(const Module& module, const Exchange& exchange, const QString& frame);
// Whether a frame comes from the selected axis (during the search: from an axis already asked).
bool FromSelectedAxis(const Module& module, const QString& frame);
// The axis a frame comes from when the search has asked that axis at the present rate, its digit
// written in either case. A frame whose axis digit is damaged may be from any of them and counts
// for the first; a reply read against its layout is refused before it names an axis found.
std::optional<int> SearchedAxisOf(const ComSearchState& search, const QString& frame);

} // namespace torvex106
