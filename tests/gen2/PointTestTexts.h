#pragma once

#include "platform/StringTable.h"

#include <QtGlobal>

// The program's string table as the tests read it. The table is compiled into the static library,
// whose resource registration the linker would drop unless something refers to it.
inline const platform::StringTable& Torvex2Texts() {
    static const platform::StringTable table = [] {
        Q_INIT_RESOURCE(torvex2);
        return platform::StringTable::Load(QStringLiteral(":/torvex2/strings.tsv"));
    }();
    return table;
}
