#pragma once

#include "gen1/shell/Context.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The numeric monitor: the driver's status flags and monitor values, filled by the monitor reply.
class NumMonitor : public QWidget {
public:
    explicit NumMonitor(Context& context);
    void LanguageSelect(int language);

    QGroupBox* Frame1;                   // servo status
    QGroupBox* Frame2;                   // numerical monitor
    std::array<QLabel*, 16> Label1;      // status bit names
    std::array<QLabel*, 16> LabelStatus; // status bit states
    std::array<QLabel*, 13> Label2;      // value names
    std::array<QLabel*, 13> LabelNumMon; // values
    QLabel* Label4;                      // "RealTime Monitor"
    std::array<QLabel*, 2> LabelRtMon;   // "ON", "OFF"
    QPushButton* CmdTrqPeakReset;

private:
    Context& context_;
};

} // namespace torvex106
