#pragma once

#include "gen1/protocol/WaveAlarmDecoders.h"
#include "gen1/state/Context.h"

#include <QString>

namespace torvex106 {

// The capture is armed ("wm"), the trigger fired ("wr"), the data arrived ("wd"), the capture
// was cancelled ("wq").
void OnWaveTriggerWait(Context& context);
void OnWaveTriggered(Context& context);
void ParseWaveData(Context& context, const WaveDataReply& data);
void OnWaveQuit(Context& context);
// The present alarms and the history ("AD"); the acknowledgements of alarm reset ("AR") and
// history clear ("HC").
void ParseAlarmData(Context& context, const AlarmDataReply& reply);
void OnAlarmReset(Context& context);
void OnAlarmHistoryCleared(Context& context);
// The driver refused a command ("ER"): the error box, and every transfer and busy state ends.
void ShowDriverError(Context& context, const QString& frame);

// A capture ends, however it ends: the monitor's settings and the real-time switch are usable
// again and the capture picture goes.
void EndWaveCapture(Context& context);

// Called on every tick of the retry timer: true once the data of a triggered capture have stopped
// coming (no new character for the rest of the record plus two seconds, or for two seconds while
// the data arrive). The link then applies its failure rule, whose Cancel ends the capture.
bool CaptureDataLost(Context& context, int tickIntervalMs);

} // namespace torvex106
