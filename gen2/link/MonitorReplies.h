#pragma once

#include "gen2/protocol/PollReplies.h"
#include "gen2/protocol/WaveBlock.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/StringTable.h"

namespace torvex2 {

// The replies to the tool windows' polls: alarm state, memory and monitor values, I/O word,
// monitor item and waveform blocks, each decoded whole. Called by the dispatcher before scheduling.
class MonitorReplies {
public:
    MonitorReplies(Module& module, Windows& windows, const platform::StringTable& texts)
        : module_(module), windows_(windows), texts_(texts) {}

    void OnAlarmReply(const AlarmReply& reply);                 // "ALM"
    void OnMonitorValuesReply(const MonitorValuesReply& reply); // "VV"
    void OnIoReply(std::int32_t ioWord);                        // "IO"
    void OnMonitorReply(const MonitorItemReply& reply);         // "MON"
    void OnWaveBlockReply(const WaveReply& reply);              // "T"

private:
    // A capture with a block lost or damaged ends without being shown, and the user learns why.
    void EndIncompleteCapture();

    Module& module_;
    Windows& windows_;
    const platform::StringTable& texts_;
};

} // namespace torvex2
