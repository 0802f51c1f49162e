#pragma once

#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/ReplyTable.h"
#include "gen1/state/Context.h"
#include "gen1/windows/Controls.h"
#include "platform/ClockText.h"
#include "platform/RetryPause.h"
#include "platform/SerialLine.h"
#include "platform/Shape.h"
#include "platform/ValuesOutsideLimits.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

namespace torvex106 {

// The status strip: servo-on label, run and alarm lamps, axis number, connection lamp and clock.
// It owns the serial link: both serial controls, the framing and transmission of every command,
// the collecting of replies, and the retry timer with the idle poll.
class SystemBar : public QWidget {
public:
    // The line's two serial controls are created through the services' serial factory.
    explicit SystemBar(Context& context);

    void LanguageSelect(int language);
    // Frames the command text and transmits it on the chosen connection.
    void SendByteData(const QString& text);
    void Form_Load();
    // The port failure of the load, reported once the main window is complete, so that the box
    // stands over the finished window and not a half-built one.
    void ReportLoadPortFailure();

    // Timer ticks and receive events (tests call them directly).
    void Timer1_Timer();
    void Timer2_Timer();
    void Line_Received();
    void Line_ReadError(bool cleared);
    // The hidden gesture on the connection lamp toggles the console's echo switch.
    void LblCom_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    // The automatic search's next candidate, after one whole tick without a reply.
    void ComSearchNext();
    // The port closed: no poll sent before can be answered.
    void ForgetPollsOnTheirWay();
    // The device of the open port went away.
    void Line_PortLost();

    QLabel* LblSVON = nullptr;
    std::array<platform::Shape*, 2> ShpStatus{}; // 0 run, 1 alarm
    QLabel* Label1 = nullptr;                    // "RUN"
    QLabel* Label2 = nullptr;                    // "ALARM"
    QLabel* Label3 = nullptr;                    // "Axis No."
    QLabel* LabelAxisNum = nullptr;
    QLabel* LblCom = nullptr; // the connection lamp
    QLabel* LblDateTime = nullptr;
    QTimer Timer1;                           // retry, time-out and idle poll
    QTimer Timer2;                           // releases RTS once a frame is on the wire
    platform::RetryPause RetryHold{&Timer1}; // the retries wait while a box is up; the clock goes on
    platform::SerialLine Line;
    // The status word the lamps and the monitor's status captions show (none before the first).
    std::optional<std::uint32_t> ShownStatusWord;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SendFailed();
    void CompleteFrame();
    void DispatchFrame(const QString& frame);
    void HandleStray(const QString& frame);
    void TakeReply(ReplyRole role, const QString& frame);
    bool Admitted(ReplyRole role, const ReplyKind& kind, const ReplyValue& value);
    void AskAgain();
    void OnLateAnswer();
    void CommunicationFailure();
    void IdleTick();
    void TimeoutTick();
    void ShowWaveProgress();
    int SlowestPollTicks() const;
    void AgeRequestsOnTheirWay();
    void ReopenLostPort();

    Context& context_;
    platform::ClockText clock_;
    bool announceAllAxes_ = false;                      // the frame on the wire went to all axes
    QString loadPortFailure_;                           // what the load could not open, until it is reported
    platform::ValuesOutsideLimits valuesOutsideLimits_; // table values read outside their limits
    QString roomForNextFrame_;                          // the room of the frame handled last, emptied
};

} // namespace torvex106
