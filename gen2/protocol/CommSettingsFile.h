#pragma once

#include "gen2/protocol/ModuleRecords.h"

#include <QByteArray>
#include <QString>

namespace torvex2 {

// The port number and off-line flag of the last open that completed, kept and put back.
inline void SavePortSettings(PortSettings& settings) {
    settings.SavedComPort = settings.PortNumber;
    settings.SavedOffLine = settings.OffLine;
}
inline void RestorePortSettings(PortSettings& settings) {
    settings.PortNumber = settings.SavedComPort;
    settings.OffLine = settings.SavedOffLine;
}

inline const QString kCommSettingsFileName = QStringLiteral("cp.dat");

// Reads cp.dat into the port settings. Port 1 and on-line are set first and saved as the last
// good pair. Reading stops at the first line that is missing or does not hold its kind of value
// (an axis index outside 0-15 counts as unreadable); the values read so far stay. Returns true
// when all six lines were read, which is when the connection and the axis apply.
bool LoadCommSettings(const QString& path, PortSettings& settings);

// The six lines of cp.dat, each ended by CR LF. Off-line for this run only is saved as on-line.
QByteArray CommSettingsText(const PortSettings& settings);

// Replaces cp.dat as a whole; a failed write leaves the old file as it was. False on failure.
bool SaveCommSettings(const QString& path, const PortSettings& settings);

} // namespace torvex2
