#pragma once

#include "gen2/state/Windows.h"

namespace torvex2 {

// Switches service mode on or off across the windows: the check mark of System > PassWord (which
// is the mode), the service parameters 80 to 109, the internal-data window's memory view,
// readings and size, the print items and System > LOGO.
void SetServiceMode(Windows& windows, bool on);

} // namespace torvex2
