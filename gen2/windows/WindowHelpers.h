#pragma once

#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QString>

class QLineEdit;

namespace torvex2 {

// The fixed title of the file windows' boxes about a file of the wrong kind.
inline const QString kFileErrorTitle = QStringLiteral("error");

// What an editor's caption ends in while it holds a read that ended before its last answer.
constexpr int kReadIncompleteText = 4223;

void SelectAllText(QLineEdit& box);

// The message shown instead of starting a transfer while the program is off-line.
void ShowOfflineMessage(const platform::Services& services, const platform::StringTable& texts,
                        int languageBase);

} // namespace torvex2
