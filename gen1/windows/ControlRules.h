#pragma once

#include "gen1/state/Context.h"

namespace torvex106 {

// The first driver version (x 100) with the torque-peak reset and the non-volatile-memory commands.
constexpr int kRomVersionWithPeakAndNvm = 110;

// The torque-peak reset and the non-volatile-memory commands follow the flag only on a driver of
// version 1.10 or later.
inline bool VersionGatedEnabled(bool flag, int romVersion) {
    return flag && romVersion >= kRomVersionWithPeakAndNvm;
}
// "Write File" and "Write Servo" follow the flag only while their table holds data.
inline bool LoadedGatedEnabled(bool flag, bool loaded) {
    return flag && loaded;
}

// Locks (false) or unlocks (true) the action controls of every window, by the rules of driver
// version and loaded tables; while a capture runs (from the click on Run), no table transfer may
// start.
void SetControlsEnabled(Context& context, bool flag);
// While a capture runs: the buttons that would start a table transfer are off, so that no busy
// dialog stands in front of the capture's Cancel.
void DisableTransferStarts(Context& context);
// Switches off everything that needs an addressable drive, and shows the real-time monitor as off.
void DisableDriveActions(Context& context);
// Also switches off the command console: off-line, or the link lost.
void DisableAllControls(Context& context);

} // namespace torvex106
