#pragma once

#include "gen2/program/MDItbl.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/QtTexts.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <memory>

namespace torvex2 {

// The whole of Torvex2: its services, texts, shared state and windows. One object per running
// program (tests build a fresh one for each case).
class Program {
public:
    explicit Program(platform::Services services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Builds the main window with its status bar and tool windows and shows it.
    void Start();

    const platform::Services& services() const { return services_; }
    const platform::StringTable& texts() const { return texts_; }
    Module& module() { return module_; }
    Windows& windows() { return windows_; }
    MDItbl& mainWindow() { return *mainWindow_; }

private:
    platform::Services services_;
    platform::StringTable texts_;
    Module module_;
    Windows windows_;
    // Qt's own texts (message-box buttons, file dialogs) in Japanese, as the program's.
    platform::QtTexts qtTexts_;
    std::unique_ptr<MDItbl> mainWindow_;
};

} // namespace torvex2
