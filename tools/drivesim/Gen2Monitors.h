#pragma once

#include "tools/drivesim/Gen2TestOperations.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace drivesim {

// The alarms of a second-generation driver: those present (alarm N in bit N - 1) and the history
// of the last eight raised, newest first.
class Gen2Alarms {
public:
    static constexpr int kHistory = 8;

    // Raises alarm 1-15: it is present and enters the history.
    void raise(int alarm);
    // The alarm reset clears the alarms it may (5 to 15); alarms 1 to 4 need a CPU reset.
    void resetMild();
    void resetAll() { present_ = 0; }
    void clearHistory() { history_.fill(0); }

    std::uint32_t present() const { return present_; }
    const std::array<std::uint32_t, kHistory>& history() const { return history_; }

private:
    std::uint32_t present_ = 0;
    std::array<std::uint32_t, kHistory> history_{};
};

// The reply (name and fields) to a monitor request split at ";": "ALM", "VV", "IO", "MON" and the
// alarm, history and torque-peak resets; nothing when the request is not one of them.
std::optional<QByteArray> AnswerMonitorRequest(const QList<QByteArray>& request,
                                               Gen2TestOperations& operations, Gen2Alarms& alarms);

// Console command "alarm N": raises alarm N (1-15), which stops the axis; 0 clears every alarm.
bool AlarmConsoleCommand(const QString& line, Gen2Alarms& alarms, Gen2TestOperations& operations);

} // namespace drivesim
