#include "gen2/tools/Prm_Writ.h"

#include <QHBoxLayout>

namespace torvex2 {

Prm_Writ::Prm_Writ(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QString(), parent) {
    const int base = module.LanguageBase;
    setWindowTitle(texts.Text(base + 4301));
    CmdRW = {new QPushButton(texts.Text(base + 4304), this), new QPushButton(texts.Text(base + 4305), this)};
    CmdRW[1]->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    for (QPushButton* button : CmdRW)
        layout->addWidget(button);
}

void Prm_Writ::PrmWriteStart() {
    // The parameter write itself is the editor's; nothing to start until it exists.
}

} // namespace torvex2
