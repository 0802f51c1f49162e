#pragma once

#include "gen1/shell/Context.h"

#include <QString>

namespace torvex106 {

// Handles the parameter table's replies ("pa", "PW", "PT" and "PR" during a parameter read).
void HandleParameterTableReply(Context& context, const QString& code, const QString& frame);

} // namespace torvex106
