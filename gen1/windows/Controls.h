#pragma once

#include <QColor>
#include <QString>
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

// Back and text colour of a label-like control.
void SetBackColor(QWidget* widget, const QColor& back);
void SetColors(QWidget* widget, const QColor& back, const QColor& text);
QColor BackColor(const QWidget* widget);
QColor TextColor(const QWidget* widget);

} // namespace torvex106
