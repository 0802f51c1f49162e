#pragma once

#include "gen1/shell/Context.h"

#include <QString>

namespace torvex106 {

// Handles the waveform, alarm and driver-error replies ("wm", "wr", "wd", "wq", "AD", "AR", "HC", "ER").
void HandleWaveAlarmReply(Context& context, const QString& code, const QString& frame);

} // namespace torvex106
