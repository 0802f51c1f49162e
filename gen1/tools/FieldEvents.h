#pragma once

#include <QEvent>
#include <functional>

namespace torvex106 {

// The events of a table window's value field that its handlers take: leaving the field (not by
// leaving the program or opening a menu, after which the user comes back to it) and the
// row-stepping keys Enter, Up and Down, which the handler consumes. Returns whether the event was
// consumed.
bool HandleFieldEvent(QEvent* event, const std::function<void()>& lostFocus,
                      const std::function<void(int keyCode)>& keyDown);

} // namespace torvex106
