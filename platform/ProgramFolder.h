#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, or $TORVEX_PROGRAM_DIR when set. The settings files
// of Torvex2 and the launcher live there.
QString ProgramFolder();
// Path of `name` inside the program folder.
QString ProgramFile(const QString& name);

} // namespace platform
