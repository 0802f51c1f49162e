/*
 * Loads the string table on construction; Start then creates, loads and shows the main window.
 */
#include "gen2/shell/Program.h"

namespace torvex2 {

Program::Program(platform::Services services)
    : services_(std::move(services)),
      texts_(platform::StringTable::Load(QStringLiteral(":/torvex2/strings.tsv"))) {}

Program::~Program() = default;

void Program::Start() {
    mainWindow_ = std::make_unique<MDItbl>(module_, services_, texts_, windows_);
    // Registered before MDIForm_Load, so the pointer is already set during loading.
    windows_.mdi = mainWindow_.get();
    mainWindow_->MDIForm_Load();
    mainWindow_->show();
}

} // namespace torvex2
