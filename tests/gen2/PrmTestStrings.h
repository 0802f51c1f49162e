#pragma once

#include "platform/StringTable.h"

#include <QtGlobal>

// Torvex2's real string table; its resource lives in a static library, so the resource must be
// pulled in by name before it can be read.
inline platform::StringTable Torvex2TestStrings() {
    Q_INIT_RESOURCE(torvex2);
    return platform::StringTable::Load(QStringLiteral(":/torvex2/strings.tsv"));
}
