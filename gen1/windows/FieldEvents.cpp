/*
 * Sorts a value field's events into two callbacks, one for leaving the field and one for a
 * row-stepping key.
 */
#include "gen1/windows/FieldEvents.h"

#include "platform/KeyCodes.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace torvex106 {

bool HandleFieldEvent(QEvent* event, const std::function<void()>& lostFocus,
                      const std::function<void(int keyCode)>& keyDown) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) lostFocus();
        // Not reported as consumed, so that the field still gets the event for its own handling.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int keyCode = platform::RowStepKeyCode(*static_cast<QKeyEvent*>(event));
    if (keyCode == 0) return false;
    keyDown(keyCode);
    return true;
}

} // namespace torvex106
