#pragma once

#include "gen2/protocol/MonitorReplyTexts.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "gen2/windows/ToolWindow.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace torvex2 {

// The alarm window: the present alarms lit red, the history the drive keeps, and the alarm
// reset and history clear. While it is current the link polls the alarm state.
class Alarm final : public ToolWindow {
    Q_OBJECT
public:
    Alarm(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent = nullptr);

    // The captions, names and tool tips of the window's own controls in the program's language.
    void ApplyTexts();

    // Red for a present alarm, grey for an absent one.
    void SetAlarmLit(int index, bool present);
    bool IsAlarmLit(int index) const;

    void CmdARST_Click();
    void CmdHCL_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, kAlarmCount> LblAlarm{};
    std::array<QLabel*, kHistoryCount> LblHist{};
    QPushButton* CmdARST = nullptr;
    QPushButton* CmdHCL = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString Text(int id) const;

    Module& module_;
    Windows& windows_;
    const platform::StringTable& texts_;
};

} // namespace torvex2
