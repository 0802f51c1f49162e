#pragma once

#include "gen1/link/Exchange.h"
#include "gen1/state/Context.h"
#include "gen1/state/Module.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QMainWindow>
#include <memory>

namespace torvex106 {

class MDIParent;

// The whole of Torvex106: its services, texts, shared state and windows. One object per running
// program (tests build a fresh one for each case).
class Program {
public:
    explicit Program(platform::Services services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Builds the windows and runs the main window's start-up.
    void Start();

    const platform::Services& services() const { return services_; }
    const platform::StringTable& texts() const { return texts_; }
    Module& module() { return module_; }
    const Forms& forms() const { return forms_; }
    Context& context() { return context_; }
    Exchange& exchange() { return exchange_; }
    QMainWindow& mainWindow();

private:
    platform::Services services_;
    platform::StringTable texts_;
    Module module_;
    Forms forms_;
    Exchange exchange_;
    Context context_;
    std::unique_ptr<MDIParent> mdiParent_;
};

} // namespace torvex106
