#pragma once

#include "gen1/state/Context.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The alarm monitor: the present alarms, the last eight alarms, alarm reset and history clear.
class AlarmMon : public QWidget {
public:
    explicit AlarmMon(Context& context);
    // Sets the texts and rebuilds the history with the alarm names of the new language.
    void LanguageSelect(int language);
    // Shows each history entry by its alarm name, an alarm without a name by its number ("09："),
    // an empty entry (0) as an empty line.
    void ShowAlarmHistory();

    // 0 "Alarm Reset", 1 "History Clear": sent at once while the real-time monitor is off,
    // otherwise queued.
    void CommandALM_Click(int index);

    std::array<QLabel*, 2> Label1{};          // "Now Alarm", "Alarm History"
    std::array<QLabel*, 8> LabelNowAlarm{};   // the present-alarm lamps, captioned with the alarm names
    std::array<QLabel*, 8> LabelAlmHistory{}; // the last alarms
    std::array<QPushButton*, 2> CommandALM{};

private:
    QString HistoryLine(int code) const;

    Context& context_;
};

} // namespace torvex106
