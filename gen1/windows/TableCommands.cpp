/*
 * Creates the four transfer buttons and sends each click by its index to one of the window's
 * virtual transfer functions. The free functions work on the same array of buttons, so its order
 * must match the cases of the switch.
 */
#include "gen1/windows/TableCommands.h"

#include "gen1/windows/ControlRules.h"

#include <QHBoxLayout>

namespace torvex106 {

void TableCommandWindow::MakeCommands(QVBoxLayout* layout) {
    Command = MakeControls<QPushButton, 4>(this, "Command");
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        row->addWidget(Command[i]);
        // The index is captured by value, because the loop variable is gone when a click arrives.
        connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    }
    Command[0]->setEnabled(false);
    Command[2]->setEnabled(false);
    layout->addLayout(row);
}

void TableCommandWindow::Command_Click(int index) {
    switch (index) {
    case 0:
        return WriteFile();
    case 1:
        return ReadFile();
    case 2:
        return WriteServo();
    case 3:
        return ReadServo();
    default:
        return;
    }
}

void EnableAfterFileRead(Context& context, const TableCommands& commands) {
    if (!context.module.settings.Online) {
        commands[0]->setEnabled(true);
        return;
    }
    SetControlsEnabled(context, true);
    commands[2]->setEnabled(true);
}

// The four texts must have consecutive numbers: button 3 takes firstId + 3.
void SetCommandTexts(const TableCommands& commands, const Context& context, int language, int firstId) {
    for (int i = 0; i < 4; ++i)
        commands[i]->setText(context.TextIn(language, firstId + i));
}

} // namespace torvex106
