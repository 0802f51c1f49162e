#pragma once

#include <QCloseEvent>
#include <QWidget>

namespace torvex2 {

// The close box of a monitor window only minimises it: the window keeps being fed by the link
// and lives until the program ends. Its frame asks the window first, so refusing here keeps the
// frame too.
inline void MinimiseInsteadOfClosing(QWidget& window, QCloseEvent& event) {
    event.ignore();
    QWidget* frame = window.parentWidget() ? window.parentWidget() : &window;
    frame->showMinimized();
}

} // namespace torvex2
