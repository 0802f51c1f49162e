#pragma once

// Whether every text of a window shows whole in its control at the control's present size:
// labels, buttons, option buttons, check boxes, group titles and tabs, measured with the
// control's own font.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace testing_support {

// Runs what is waiting, then the layouts it asked for. A clock tick during the first pass changes
// a text and asks for a layout that a single pass leaves waiting, so the text would be measured in
// the room of the one before.
inline void SettleLayouts() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

namespace textfit_detail {

inline QString Describe(const QWidget& widget, const QString& text, QSize needed, QSize room) {
    QString name = widget.objectName();
    if (name.isEmpty()) name = QString::fromLatin1(widget.metaObject()->className());
    const QWidget* window = widget.window();
    return QStringLiteral("%1 in %2: \"%3\" needs %4x%5, has %6x%7")
        .arg(name, QString::fromLatin1(window->metaObject()->className()), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The room the text of a button has, as its style lays the button out.
inline QRect ButtonTextRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton*>(&button)) element = QStyle::SE_RadioButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) element = QStyle::SE_CheckBoxContents;
    return button.style()->subElementRect(element, &option, &button);
}

inline QSize TextSize(const QFontMetrics& metrics, const QString& text) {
    return metrics.size(Qt::TextShowMnemonic | Qt::TextExpandTabs, text);
}

// A window may place part of itself beyond its visible area on purpose; such a part carries the
// property "outsideVisibleArea", and its texts do not count as long as none of them shows at all.
inline bool OutsideVisibleArea(const QWidget& widget, const QWidget& window) {
    for (const QWidget* w = &widget; w && w != &window; w = w->parentWidget())
        if (w->property("outsideVisibleArea").toBool()) return true;
    return false;
}

// The part of `widget` that its ancestors up to `window` leave on show, in the widget's own
// coordinates. A scroll area's viewport, or a widget with the property "scrollsItsContents", does not
// count as an edge: what it hides, scrolling shows.
inline QRect VisibleRect(const QWidget& widget, const QWidget& window) {
    QRect visible = widget.rect();
    QPoint offset;
    for (const QWidget* w = &widget; w != &window && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            (area && area->viewport() == parent) || parent->property("scrollsItsContents").toBool())
            break;
        offset += w->pos();
        visible &= parent->rect().translated(-offset);
    }
    return visible;
}

} // namespace textfit_detail

// Descriptions of the texts of `window` that do not show whole; empty when all do. Only controls
// that show count; the pages of tab widgets are looked at one after the other.
inline QStringList CutTexts(QWidget& window) {
    using namespace textfit_detail;
    QStringList cut;
    const auto check = [&](const QWidget& widget, const QString& text, QSize needed, QSize room) {
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << Describe(widget, text, needed, room);
        // A control reaching past its parent's edge is cut there.
        else if (widget.parentWidget() && !widget.parentWidget()->rect().contains(widget.geometry()))
            cut << Describe(widget, text, widget.geometry().size(), widget.parentWidget()->size()) +
                       QStringLiteral(" (outside its parent)");
        // So is one that the window's edge, or an edge further up, cuts: only part of it shows.
        else if (const QRect visible = VisibleRect(widget, window);
                 !visible.isEmpty() && visible != widget.rect())
            cut << Describe(widget, text, widget.size(), visible.size()) +
                       QStringLiteral(" (partly outside its window)");
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->window() != window.window()) continue;
        if (OutsideVisibleArea(*widget, window) && VisibleRect(*widget, window).isEmpty()) continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const int margin = label->margin();
            const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            // The text's own extent, laid out from the corner: where the alignment places it does
            // not change it, while a centred text in a vast box would round out a pixel further.
            const int flags = Qt::TextExpandTabs | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QSize needed =
                metrics
                    .boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags,
                                  label->text())
                    .size();
            check(*label, label->text(), needed, room.size());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
                   button && !button->text().isEmpty()) {
            check(*button, button->text(), TextSize(metrics, button->text()), ButtonTextRoom(*button).size());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget); group && !group->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            const QRect label =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            const QSize needed = TextSize(metrics, group->title());
            check(*group, group->title(), QSize(label.left() + needed.width(), needed.height()),
                  QSize(group->width(), label.height()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i)) continue;
                const QSize needed = TextSize(metrics, tabs->tabText(i));
                check(*tabs, tabs->tabText(i), QSize(needed.width() + padding, needed.height()),
                      tabs->tabRect(i).size());
            }
        }
    }
    return cut;
}

// The same for every page of every tab widget of `window`, each shown in turn; the page on show
// before is shown again at the end.
inline QStringList CutTextsOnEveryPage(QWidget& window, const std::function<void()>& settle = SettleLayouts) {
    QStringList cut = CutTexts(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            settle();
            for (const QString& text : CutTexts(window))
                if (!cut.contains(text)) cut << text;
        }
        tabs->setCurrentIndex(shown);
    }
    return cut;
}

// The cut texts of a window as a user sees it: when `shown` (the window, or the frame holding it)
// is hidden, it is shown for the look and hidden again.
inline QStringList CutTextsWhileShown(QWidget& window, QWidget* shown = nullptr) {
    QWidget& toShow = shown ? *shown : window;
    const bool hidden = toShow.isHidden();
    if (hidden) toShow.show();
    SettleLayouts();
    const QStringList cut = CutTextsOnEveryPage(window);
    if (hidden) toShow.hide();
    return cut;
}

} // namespace testing_support
