#pragma once

#include "gen1/windows/TableCommands.h"

#include <QTimer>
#include <QWidget>

namespace torvex106 {

// What the point and command table windows share beyond their buttons: the docking timer that
// runs while their frame is the active window and the two tables are joined. Not joined, it would
// have nothing to do, and as a 10 ms timer it would wake the program a hundred times a second.
class TableWindow : public TableCommandWindow {
public:
    // Keeps the other table docked to this one.
    virtual void Timer1_Timer() = 0;
    void Form_Activate();
    void Form_Deactivate();
    // The tables were joined or separated: the timer follows.
    void FollowDocking();

    QTimer Timer1;

protected:
    TableWindow();
    // The point and command tables are joined.
    virtual bool Joined() const = 0;
    // The frame was minimised, maximised or restored.
    virtual void FrameStateChanged() {}

    void showEvent(QShowEvent* event) override;

private:
    bool watchingFrame_ = false;
    bool active_ = false; // the window's frame is the active one
};

} // namespace torvex106
