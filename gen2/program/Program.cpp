#include "gen2/program/Program.h"

// The texts are compiled into the static library, whose resources must be registered by hand
// (from the global namespace, where the registration function lives).
static platform::StringTable LoadTorvex2Texts() {
    Q_INIT_RESOURCE(torvex2);
    return platform::StringTable::Load(QStringLiteral(":/torvex2/strings.tsv"));
}

namespace torvex2 {

Program::Program(platform::Services services) : services_(std::move(services)), texts_(LoadTorvex2Texts()) {}

Program::~Program() = default;

void Program::Start() {
    qtTexts_.UseJapanese(true);
    mainWindow_ = std::make_unique<MDItbl>(module_, services_, texts_, windows_);
    windows_.mdi = mainWindow_.get();
    mainWindow_->MDIForm_Load();
    mainWindow_->show();
}

} // namespace torvex2
