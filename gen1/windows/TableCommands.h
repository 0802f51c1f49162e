#pragma once

#include "gen1/state/Context.h"
#include "gen1/windows/Controls.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

namespace torvex106 {

// The buttons under each table: "Write File", "Read File", "Write Servo", "Read Servo".
// "Write File" and "Write Servo" start disabled: the table holds no data yet.
using TableCommands = std::array<QPushButton*, 4>;

// A table window with those four buttons, each running one of the window's transfers.
class TableCommandWindow : public QWidget {
public:
    // "Write File", "Read File", "Write Servo", "Read Servo" (index 0 to 3).
    void Command_Click(int index);

    TableCommands Command{};

protected:
    TableCommandWindow() = default;
    // Makes the four buttons in a row below the window's contents in `layout`.
    void MakeCommands(QVBoxLayout* layout);
    virtual void WriteFile() = 0;
    virtual void ReadFile() = 0;
    virtual void WriteServo() = 0;
    virtual void ReadServo() = 0;
};

// A table filled from a file: on-line the controls unlock and "Write Servo" can send the table;
// off-line, where a send on the closed port would only fail, only "Write File" comes on.
void EnableAfterFileRead(Context& context, const TableCommands& commands);

void SetCommandTexts(const TableCommands& commands, const Context& context, int language, int firstId);

// Value fields in a grid of `columns`, each starting with the text "0".
template <std::size_t N>
std::array<QLineEdit*, N> MakeFieldGrid(QWidget* parent, QGridLayout* grid, const char* name, int columns) {
    auto fields = MakeControls<QLineEdit, N>(parent, name);
    for (std::size_t i = 0; i < N; ++i) {
        fields[i]->setText(QStringLiteral("0"));
        grid->addWidget(fields[i], int(i) % (int(N) / columns), int(i) / (int(N) / columns));
    }
    return fields;
}

} // namespace torvex106
