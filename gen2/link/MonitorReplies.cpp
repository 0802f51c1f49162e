#include "gen2/link/MonitorReplies.h"

#include "gen2/protocol/WaveBlock.h"
#include "gen2/windows/HMon.h"

namespace torvex2 {

// The alarm, monitor-value, I/O and monitor-item replies are handled in MonitorValueReplies.cpp.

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
