#include "gen1/windows/Controls.h"

#include <QEvent>

namespace torvex106 {

bool IsMouseEventOnDisabled(const QObject* watched, const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return watched->isWidgetType() && !static_cast<const QWidget*>(watched)->isEnabled();
    default:
        return false;
    }
}

void ReserveRoomFor(QLabel* label, const QStringList& texts) {
    // Measured as the label lays each text out, with its frame, margin and indent.
    const QString shown = label->text();
    QSize room;
    for (const QString& text : texts) {
        label->setText(text);
        room = room.expandedTo(label->sizeHint());
    }
    label->setText(shown);
    label->setMinimumSize(room);
}

} // namespace torvex106
