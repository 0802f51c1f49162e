#pragma once

#include "platform/Services.h"
#include "platform/StringTable.h"

class QLineEdit;

namespace torvex2 {

void SelectAllText(QLineEdit& box);

// The message shown instead of starting a transfer while the program is off-line.
void ShowOfflineMessage(const platform::Services& services, const platform::StringTable& texts,
                        int languageBase);

} // namespace torvex2
