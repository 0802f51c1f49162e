/*
 * Makes the row of four buttons that a table window puts below its fields, and captions button i
 * with text firstId + i.
 */
#include "gen1/tools/TableCommands.h"

#include <QHBoxLayout>

namespace torvex106 {

TableCommands MakeTableCommands(QWidget* parent, QVBoxLayout* layout) {
    TableCommands commands = MakeControls<QPushButton, 4>(parent, "Command");
    auto* row = new QHBoxLayout;
    for (QPushButton* button : commands)
        row->addWidget(button);
    // The two writing buttons wait for table data; the two reading ones are usable at once.
    commands[0]->setEnabled(false);
    commands[2]->setEnabled(false);
    layout->addLayout(row);
    return commands;
}

void SetCommandTexts(const TableCommands& commands, const Context& context, int language, int firstId) {
    for (int i = 0; i < 4; ++i)
        commands[i]->setText(context.TextIn(language, firstId + i));
}

} // namespace torvex106
