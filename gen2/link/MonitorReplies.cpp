#include "gen2/link/MonitorReplies.h"

namespace torvex2 {

// The monitor windows that show these replies are not built yet; the polls keep the link alive
// and the replies are accepted without effect.
void MonitorReplies::OnAlarmReply() {}
void MonitorReplies::OnMonitorValuesReply() {}
void MonitorReplies::OnIoReply() {}
void MonitorReplies::OnMonitorReply() {}
void MonitorReplies::OnWaveBlockReply() {}

} // namespace torvex2
