#include "gen1/link/WaveAlarmReplies.h"

namespace torvex106 {

void HandleWaveAlarmReply(Context&, const QString&, const QString&) {}

} // namespace torvex106
