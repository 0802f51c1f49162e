#pragma once

#include "platform/WidgetColors.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstddef>

namespace torvex106 {

// A row of like controls, indexed from 0; each is named "Name(i)" after its place in the row.
template <typename W, std::size_t N> std::array<W*, N> MakeControls(QWidget* parent, const char* name) {
    std::array<W*, N> controls{};
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = new W(parent);
        controls[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
    return controls;
}

// Enables or disables a control. Every reply sets the state of hundreds of controls again, nearly
// always to the state they have; such a control is passed over without going through the widget's
// state change.
inline void SetEnabled(QWidget* control, bool enabled) {
    if (enabled ? control->isEnabled() : control->testAttribute(Qt::WA_ForceDisabled)) return;
    control->setEnabled(enabled);
}

template <typename W, std::size_t N> void SetAllEnabled(const std::array<W*, N>& controls, bool enabled) {
    for (W* control : controls)
        SetEnabled(control, enabled);
}

// Whether `event` is a mouse event on a disabled control. Qt drops such events only after the
// event filters have seen them, so a filter that acts on clicks asks this first: a disabled
// control does nothing.
bool IsMouseEventOnDisabled(const QObject* watched, const QEvent& event);

// Keeps room in `label` for the widest and the tallest of `texts`, so that a window sized for its
// first texts still shows the ones the driver brings later.
void ReserveRoomFor(QLabel* label, const QStringList& texts);

using platform::BackColor;
using platform::SetBackColor;
using platform::SetColors;
using platform::TextColor;

} // namespace torvex106
