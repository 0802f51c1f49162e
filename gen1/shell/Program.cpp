/*
 * Loads the texts on construction and builds the main window in Start. mainWindow() dereferences
 * the window pointer, so Start must have run before it is called.
 */
#include "gen1/shell/Program.h"

namespace torvex106 {

Program::Program(platform::Services services)
    : services_(std::move(services)), texts_(platform::StringTable::Load(QStringLiteral(":/torvex106/strings.tsv")))
{
}

Program::~Program() = default;

void Program::Start()
{
    mainWindow_ = std::make_unique<QMainWindow>();
    mainWindow_->setCentralWidget(new QMdiArea(mainWindow_.get()));
    mainWindow_->setWindowTitle(QStringLiteral("Torvex106"));
    mainWindow_->resize(1024, 768);
    mainWindow_->show();
}

} // namespace torvex106
