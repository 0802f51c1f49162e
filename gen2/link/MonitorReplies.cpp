#include "gen2/link/MonitorReplies.h"

namespace torvex2 {

// The alarm, monitor-value, I/O and monitor-item replies are handled in MonitorValueReplies.cpp.
void MonitorReplies::OnWaveBlockReply() {}

} // namespace torvex2
