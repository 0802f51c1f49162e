#pragma once

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/ProgramStarter.h"
#include "platform/SerialBackend.h"
#include "platform/SettingsStore.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Everything a program takes from its surroundings. The program object receives one of these;
// the executables pass the Qt implementations, tests pass doubles.
struct Services {
    SerialBackendFactory serialFactory;
    MessageBoxes* messageBoxes = nullptr;
    FileDialogs* fileDialogs = nullptr;
    SettingsStore* settings = nullptr;
    ProgramStarter* starter = nullptr;
    ProgramExit* exit = nullptr;
    std::function<std::unique_ptr<Printer>()> printerFactory;
    QString programFolder;
};

// The real services, alive for the whole process.
Services QtServices();

// Shortcut for one message box.
MsgAnswer MsgBox(const Services& services, const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& title);

} // namespace platform
