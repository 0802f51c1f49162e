#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Up to `maxLines` lines of a text file in the ANSI code page (Latin-1 here), without their line
// ends (LF or CR LF); nothing when the file cannot be opened or read. A line longer than 255
// characters (a binary file) comes in pieces, so reading stays bounded whatever the file holds.
std::optional<QStringList> ReadTextFileLines(const QString& path, int maxLines);

} // namespace platform
