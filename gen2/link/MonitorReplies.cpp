#include "gen2/link/MonitorReplies.h"

#include "gen2/tools/HMon.h"
#include "gen2/tools/WaveBlock.h"

namespace torvex2 {

// The monitor windows that show these replies are not built yet; the polls keep the link alive
// and the replies are accepted without effect.
void MonitorReplies::OnAlarmReply() {}
void MonitorReplies::OnMonitorValuesReply() {}
void MonitorReplies::OnIoReply() {}
void MonitorReplies::OnMonitorReply() {}

// One block of a capture; the last one completes it.
void MonitorReplies::OnWaveBlockReply() {
    const auto block = DecodeWaveBlock(module_.Reply.Fields);
    if (!block) return;
    HMon& hmon = *windows_.hmon;
    if (block->number == 1) hmon.ShowTriggered();
    hmon.ShowBlockArrived();
    StoreWaveBlock(module_.Wave, *block);
    if (block->number == kWaveBlocks) hmon.CaptureComplete();
}

} // namespace torvex2
