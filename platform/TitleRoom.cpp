#include "platform/TitleRoom.h"

#include <QFontMetrics>
#include <QWidget>

namespace platform {

int WidthForTitle(const QWidget& window) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A title bar about a line and a half high; the icon, three buttons and the padding on either
    // side of the title take about as much as five of its heights.
    const int barHeight = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(window.windowTitle()) + 5 * barHeight;
}

} // namespace platform
