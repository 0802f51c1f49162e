/*
 * Gathers the Qt implementations into one Services value and adds a shortcut to its message boxes.
 */
#include "platform/Services.h"

#include "platform/ProgramFolder.h"
#include "platform/QtSerialBackend.h"

namespace platform {

Services QtServices()
{
    // Built on the first call and kept until the process ends, so the plain pointers in each
    // returned Services stay valid and lead to the same objects.
    static QtMessageBoxes messageBoxes;
    static QtFileDialogs fileDialogs;
    static QtSettingsStore settings;
    static QtProgramStarter starter;
    static QtProgramExit exit;
    Services services;
    services.serialFactory = QtSerialBackend::factory();
    services.messageBoxes = &messageBoxes;
    services.fileDialogs = &fileDialogs;
    services.settings = &settings;
    services.starter = &starter;
    services.exit = &exit;
    // Each call makes a new printer, which the caller owns.
    services.printerFactory = [] { return std::make_unique<QtPrinter>(); };
    services.programFolder = ProgramFolder();
    return services;
}

MsgAnswer MsgBox(const Services& services, const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& title)
{
    return services.messageBoxes->show(MessageRequest{text, buttons, icon, title});
}

} // namespace platform
