/*
 * Creates the point-table editor's four transfer buttons in one row, with texts read once, at
 * construction, from the module's language base.
 */
#include "gen2/tools/Tbl_Writ.h"

#include <QHBoxLayout>

namespace torvex2 {

Tbl_Writ::Tbl_Writ(const Module& module, const platform::StringTable& texts, QWidget* parent)
    : ToolWindow(QString(), parent) {
    const int base = module.LanguageBase;
    setWindowTitle(texts.Text(base + 4003));
    const QString all = texts.Text(base + 4012), page = texts.Text(base + 4011);
    CmdRW = {new QPushButton(all, this), new QPushButton(all, this), new QPushButton(page, this),
             new QPushButton(page, this)};
    // Write all starts disabled and stays so until code outside this class enables it.
    CmdRW[1]->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    for (QPushButton* button : CmdRW)
        layout->addWidget(button);
}

} // namespace torvex2
