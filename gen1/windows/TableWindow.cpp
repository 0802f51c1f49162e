/*
 * Runs a short timer only while the window's frame is active and the tables are joined. Activation
 * changes arrive from the frame watcher set up at the first showing, and FollowDocking then
 * decides on the timer.
 */
#include "gen1/windows/TableWindow.h"

#include "gen1/windows/TableDocking.h"

namespace torvex106 {

namespace {
constexpr int kDockingIntervalMs = 10;
} // namespace

TableWindow::TableWindow() {
    Timer1.setInterval(kDockingIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void TableWindow::Form_Activate() {
    active_ = true;
    FollowDocking();
}

void TableWindow::Form_Deactivate() {
    active_ = false;
    FollowDocking();
}

// Starting a running QTimer begins its interval anew, so an active one is left alone.
void TableWindow::FollowDocking() {
    if (!active_ || !Joined())
        Timer1.stop();
    else if (!Timer1.isActive())
        Timer1.start();
}

void TableWindow::showEvent(QShowEvent* event) {
    TableCommandWindow::showEvent(event);
    // The frame exists once the window is shown in it.
    if (watchingFrame_) return;
    // A second watch would add another connection and run each handler twice.
    watchingFrame_ = true;
    WatchToolFrame(
        this, [this](bool active) { active ? Form_Activate() : Form_Deactivate(); },
        [this] { FrameStateChanged(); });
}

} // namespace torvex106
