#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <array>
#include <optional>

namespace drivesim {

// The first-generation drive's waveform capture, alarms and refusals.
//
// Capture: "wt" takes the trigger settings, "wm" arms a capture and is answered at once; the
// trigger fires by itself a little later ("wr", unsolicited) and the 250 samples follow ("wd",
// unsolicited) after a further delay; "wq" cancels. Alarms: "AD" gives the present alarm and the
// history of the last eight, "AR" resets the present alarm, "HC" clears the history. "QP" resets
// the torque peak. Console commands: "alarm N" raises alarm N (1 to 8; 0 clears it), "refuse CC K"
// answers the code CC with "ER" kind K from then on ("refuse CC K N" only for item N, the first
// argument in hexadecimal; "refuse CC" alone stops that), "trigger off"
// keeps an armed capture waiting for its trigger ("trigger on" lets it fire again).
// "history D..." sets the alarm history to up to eight decimal digits, latest first, whatever
// alarms they name.
class Gen1Capture {
public:
    // The reply text (after the axis digit) for a request code and its arguments, or nothing when
    // this part of the drive does not know the code.
    std::optional<QByteArray> answer(const QByteArray& code, const QByteArray& arguments);
    bool command(const QString& line);
    // The reply texts the drive sends on its own that are due now ("wr", then "wd").
    std::optional<QByteArray> unsolicited();

    int presentAlarm() const { return alarm_; }

    static constexpr int kTriggerDelayMs = 400;
    static constexpr int kDataDelayMs = 600;

private:
    enum class Capture { Idle, Armed, Triggered };

    QByteArray waveData() const;
    QByteArray alarmData() const;

    Capture capture_ = Capture::Idle;
    QElapsedTimer since_;
    bool triggerEnabled_ = true;
    int captures_ = 0;
    QByteArray settings_ = "200080";
    int alarm_ = 0;
    std::array<int, 8> history_{}; // latest first
    QByteArray refusedCode_;
    QByteArray refusedItem_; // empty: every item
    char refusalKind_ = '0';
};

} // namespace drivesim
