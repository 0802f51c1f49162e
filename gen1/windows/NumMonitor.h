#pragma once

#include "gen1/state/Context.h"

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

    // "ON" (0) starts the real-time monitor and polls at once when a drive can answer; "OFF" (1)
    // stops it.
    void LabelRtMon_Click(int index);
    // Switches the real-time monitor on quietly; the idle tick resumes the polling.
    void Frame2_DblClick();
    // Queues the torque-peak reset; the link sends it in place of a poll.
    void CmdTrqPeakReset_Click();
    // The real-time monitor lamp: "ON" or "OFF" marked.
    void ShowRtMon(bool on);

    QGroupBox* Frame1 = nullptr;           // servo status
    QGroupBox* Frame2 = nullptr;           // numerical monitor
    std::array<QLabel*, 16> Label1{};      // status bit names
    std::array<QLabel*, 16> LabelStatus{}; // status bit states
    std::array<QLabel*, 13> Label2{};      // value names
    std::array<QLabel*, 13> LabelNumMon{}; // values
    QLabel* Label4 = nullptr;              // "RealTime Monitor"
    std::array<QLabel*, 2> LabelRtMon{};   // "ON", "OFF"
    QPushButton* CmdTrqPeakReset = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Context& context_;
};

} // namespace torvex106
