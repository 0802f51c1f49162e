#pragma once

#include "gen2/protocol/PollReplies.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"

#include <optional>

namespace torvex2 {

// The identification ("CND") and status ("S") replies: what is connected and in which state.
class DriveReplyHandlers {
public:
    DriveReplyHandlers(Module& module, Windows& windows) : module_(module), windows_(windows) {}

    void OnConditionReply(const ConditionReply& reply);
    void OnStatusReply(const StatusReply& reply);

private:
    // The internal-data window's status row `index`: ": ON" when the status word has a bit of
    // `mask`, written only when it changes.
    void SetStatusLabel(int index, std::uint32_t mask);

    Module& module_;
    Windows& windows_;
    // The status reply the rows and lamps show; nothing else writes them.
    std::optional<StatusReply> shownStatus_;
};

} // namespace torvex2
