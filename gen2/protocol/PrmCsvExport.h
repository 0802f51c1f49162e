#pragma once

#include "gen2/protocol/PrmDefinitions.h"
#include "platform/StringTable.h"

#include <QByteArray>
#include <QString>

namespace torvex2 {

// The file the CSV export writes for the name chosen in the dialog: a four-character extension
// (".prm", ".csv", ...) of the file name is replaced by ".csv", any other name gets ".csv" added.
QString PrmCsvPath(const QString& chosen);

// One line per user parameter, CR LF after each: its name label, a comma and its value
// (hexadecimal fields as typed followed by "h", decimal fields as a whole number without a
// leading blank). UTF-8, like every text file this program writes.
QByteArray PrmCsvContent(const PrmTexts& texts, const platform::StringTable& strings);

} // namespace torvex2
