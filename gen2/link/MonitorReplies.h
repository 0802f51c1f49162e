#pragma once

#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"

namespace torvex2 {

// The replies to the tool windows' polls: alarm state, memory and monitor values, I/O word,
// monitor item and waveform blocks. Called by the dispatcher after parsing, before scheduling.
class MonitorReplies {
public:
    MonitorReplies(Module& module, Windows& windows) : module_(module), windows_(windows) {}

    void OnAlarmReply();         // "ALM"
    void OnMonitorValuesReply(); // "VV"
    void OnIoReply();            // "IO"
    void OnMonitorReply();       // "MON"
    void OnWaveBlockReply();     // "T"

private:
    [[maybe_unused]] Module& module_;
    [[maybe_unused]] Windows& windows_;
};

} // namespace torvex2
