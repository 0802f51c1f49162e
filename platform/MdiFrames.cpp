#include "platform/MdiFrames.h"

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace platform {

namespace {

int TitleShortfallAt(const QMdiSubWindow& frame, int width) {
    const QString title = frame.windowTitle();
    if (title.isEmpty()) return 0;
    QStyle* style = frame.style();
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState());
    option.icon = frame.windowIcon();
    option.text = title;
    // The frame's title font, not its own; some styles paint it bold, which needs the most room.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, &frame);
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
    option.rect = QRect(border, border, width - 2 * border, height);
    const int room =
        style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &frame).width();
    return std::max(0, option.fontMetrics.horizontalAdvance(title) - room);
}

} // namespace

int TitleShortfall(const QMdiSubWindow& frame) {
    return TitleShortfallAt(frame, frame.width());
}

void FitFrameToContents(QMdiSubWindow& frame, QSize room) {
    frame.ensurePolished();
    // Texts set since the last layout pass reach the cached size hints only when the layouts run
    // again, which waits for the event loop and, for a hidden window, for it to be shown.
    if (QWidget* content = frame.widget()) {
        QList<QWidget*> widgets = content->findChildren<QWidget*>();
        std::reverse(widgets.begin(), widgets.end()); // inner layouts first
        widgets.append(content);
        for (QWidget* widget : widgets)
            if (widget->layout()) widget->layout()->activate();
    }
    QSize size = frame.size().expandedTo(frame.sizeHint());
    size.rwidth() += TitleShortfallAt(frame, size.width());
    frame.resize(size.boundedTo(room));
}

} // namespace platform
