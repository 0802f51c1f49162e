#pragma once

#include "gen1/windows/TableCommands.h"

#include <QTimer>
#include <QWidget>

namespace torvex106 {

// What the point and command table windows share beyond their buttons: the docking timer that
// runs while their frame is the active window.
class TableWindow : public TableCommandWindow {
public:
    // Keeps the other table docked to this one.
    virtual void Timer1_Timer() = 0;
    void Form_Activate();
    void Form_Deactivate();

    QTimer Timer1;

protected:
    TableWindow();
    // The frame was minimised, maximised or restored.
    virtual void FrameStateChanged() {}

    void showEvent(QShowEvent* event) override;

private:
    bool watchingFrame_ = false;
};

} // namespace torvex106
