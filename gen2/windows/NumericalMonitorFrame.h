#pragma once

#include "platform/StringTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <map>

namespace torvex2 {

// The numerical monitor: speed, torque, torque peak, present and commanded position, deviation
// and current point, each with its value label, and the torque-peak reset button. The I/O
// monitor shows it; the internal-data window carries a copy as well.
struct NumericalMonitorFrame {
    QGroupBox* Frame1 = nullptr;
    std::map<int, QLabel*> LblDt;   // values 0-5 and 9, start text "0"
    std::array<QLabel*, 7> names{}; // beside LblDt 0-5 and 9, in that order
    QPushButton* CmdTRST = nullptr;
};

NumericalMonitorFrame BuildNumericalMonitorFrame(QWidget* parent);
void ApplyNumericalMonitorTexts(const NumericalMonitorFrame& monitor, const platform::StringTable& texts,
                                int languageBase);

// A sunken value label wide enough for `sample`, plain text.
QLabel* MonitorValueLabel(QWidget* parent, const QString& text, const QString& sample);

} // namespace torvex2
