#pragma once

#include "gen1/shell/Context.h"

#include <QString>

namespace torvex106 {

// Handles the point and command tables' replies ("ta", "TR", "TW", "TT", "ca", "VR", "CR", "QR" and their writes).
void HandlePointTableReply(Context& context, const QString& code, const QString& frame);

} // namespace torvex106
