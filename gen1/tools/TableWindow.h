#pragma once

#include "gen1/tools/TableCommands.h"

#include <QTimer>
#include <QWidget>

namespace torvex106 {

// What the point and command table windows share: the actions of their four buttons, and the
// docking timer that runs while their frame is the active window.
class TableWindow : public QWidget {
public:
    // "Write File", "Read File", "Write Servo", "Read Servo" (index 0 to 3).
    void Command_Click(int index);
    // Keeps the other table docked to this one.
    virtual void Timer1_Timer() = 0;
    void Form_Activate();
    void Form_Deactivate();

    TableCommands Command{};
    QTimer Timer1;

protected:
    TableWindow();
    // Makes the four buttons below the window's contents in `layout`.
    void MakeCommands(QVBoxLayout* layout);
    virtual void WriteFile() = 0;
    virtual void ReadFile() = 0;
    virtual void WriteServo() = 0;
    virtual void ReadServo() = 0;
    // The frame was minimised, maximised or restored.
    virtual void FrameStateChanged() {}

    void showEvent(QShowEvent* event) override;

private:
    bool watchingFrame_ = false;
};

} // namespace torvex106
