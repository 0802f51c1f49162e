/*
 * Translates Qt key events into row stepping codes by the key alone; modifiers such as Shift make
 * no difference to the result.
 */
#include "platform/KeyCodes.h"

#include "shared/RowStep.h"

#include <QKeyEvent>

namespace platform {

int RowStepKeyCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return rowstep::kKeyEnter;
    case Qt::Key_Up:
        return rowstep::kKeyUp;
    case Qt::Key_Down:
        return rowstep::kKeyDown;
    default:
        return 0;
    }
}

} // namespace platform
