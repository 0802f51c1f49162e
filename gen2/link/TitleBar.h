#pragma once

#include "gen2/link/DriveReplyHandlers.h"
#include "gen2/link/ExchangeRecord.h"
#include "gen2/link/MonitorReplies.h"
#include "gen2/link/ReplyTable.h"
#include "gen2/link/TransferReplies.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/ClockText.h"
#include "platform/RetryPause.h"
#include "platform/SerialLine.h"
#include "platform/Services.h"
#include "platform/Shape.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

namespace torvex2 {

// The branding mode, as the status bar's hidden label lbl_LogoCustm holds it.
inline const QString kStandardBrandingMode = QStringLiteral("ロゴ標準");
inline const QString kCustomisedBrandingMode = QStringLiteral("ロゴカスタマイズ");

// A name from the branding file as a window title: the title's "[*]" placeholder is written so
// that it shows as typed.
inline QString PlainWindowTitle(QString name) {
    return name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// The status bar and the serial link: it hosts both serial controls and the three timers, sends
// the framed request, collects and dispatches replies, chooses the next request, watches for
// silence and shows the drive's state, the axis and the clock.
class TitleBar final : public QWidget {
    Q_OBJECT
public:
    // The line's serial controls are created through services.serialFactory.
    TitleBar(Module& module, const platform::Services& services, const platform::StringTable& texts,
             Windows& windows, QWidget* parent = nullptr);
    ~TitleBar() override;

    void Form_Load();
    // Labels and tool tips from the string table (the main window's language routine).
    void ApplyTexts();

    // Timers.
    void TimerDateTime_Timer();
    void DelayTimer_Timer();
    void RTSTimer_Timer();

    // Serial controls.
    void Line_Received();
    void Line_PortLost();
    void OpenCommPort();

    // Axis selector.
    void LblAxis_Click();
    void CmbAxis_LostFocus();
    void CmbAxis_KeyDown(int keyCode);

    // The link's routines.
    void StartDelayedSend();
    void DispatchReply();
    void ScheduleNextRequest();
    // The time-out rule: a silent exchange is dropped; any other asks Retry/Cancel.
    void OnReplyTimeout();
    // Writes cp.dat from the port settings; a failure keeps the settings in force for the run.
    void SaveCommSettings();
    // Message boxes of the link, and of the windows whose transfers it carries; while one is up the
    // reply watchdog pauses.
    platform::MsgAnswer ShowLinkBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                    const QString& title);

    // A box the user answered has held a window's request up: its reply is due within four ticks.
    void ShortenReplyWait() { exchange_.ShortenWait(); }

    TransferReplies& Transfers() { return transfers_; }
    // What the link waits for.
    const ExchangeRecord& Exchange() const { return exchange_; }

    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    platform::Shape* ShpGreen = nullptr;
    platform::Shape* ShpRed = nullptr;
    QLabel* LblSVON = nullptr;
    QLabel* LblMSEL = nullptr;
    QLabel* LblROMV = nullptr;
    QLabel* LblAxis = nullptr;
    QComboBox* CmbAxis = nullptr;
    QLabel* LblDateTime = nullptr;
    QLabel* lbl_LogoCustm = nullptr;

    QTimer DelayTimer;
    QTimer RTSTimer;
    QTimer TimerDateTime;

    platform::SerialLine Line;
    // Held while a link box is up: the reply watchdog and the port's reopening wait.
    platform::RetryPause RetryHold;

signals:
    // The identification request replaced a window's request (the drive is not identified, or the
    // port has just opened again); `frame` is the request that will not be sent.
    void RequestDroppedForIdentification(const QByteArray& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void UpdateLamps();
    void UpdateTitle();
    void ResetDriveDisplay();
    // Frames the identification request in place of whatever waited, and tells the window whose
    // request that was.
    void FrameIdentification();
    void DropRequestForIdentification();
    void FrameWindowPoll();
    // Judges the answer in module_.Reply: decoded whole and taken by its handler, the exchange is
    // over; otherwise it is refused.
    void TakeAnswer(const QByteArray& name);
    void OnErrorReply();
    // The answer is in and accepted: the exchange is over and the next request goes out.
    void FinishExchange();
    // The awaited answer was refused, or something else came in its place: the step is asked
    // again, and after a few tries it fails as a time-out does.
    void RefuseReply();
    void Resend();
    // The failure box of an exchange (`text`), raised after the event that found the failure so
    // that the timers tick on under it. An answer that comes while it is up waits for the user:
    // Retry takes it (or asks again when none came) with a new series of tries; Cancel ends what
    // runs, whatever came, and `reidentify` then asks the drive who it is first.
    void AskRetryOrCancel(int text, bool reidentify);
    void AnswerRetryOrCancel(int text, bool reidentify);
    void CancelExchange(bool reidentify);
    // Ages the exchange; sends the request held for late answers once they are outlived, and keeps
    // the reply watchdog still meanwhile, as that wait is no silence of the drive.
    void TickExchange();
    // The request in the mailbox waits: answers owed to an earlier request of its name may still come.
    bool HeldForLateAnswers() const;
    void SendHeldRequest();
    // A window's request framed while the link had a step of its own waiting to go, or a request on
    // the line, waits its turn in windowRequests_ rather than take the step's place.
    void TakeWindowRequest();
    // The next request from what waits: a window's request before the transfer's held step, then
    // the step; false when nothing waits.
    bool FrameWaitingRequest();
    void ShowOpenError(platform::OpenResult result);
    void EndTransferCutOffByThePort();
    // The port is open: the drive is asked who it is before anything else.
    void PortOpened();
    // A lost port's device is waited for while the settings still name the port, and the port
    // opened again when it is back.
    void ReopenLostPort();
    // A box shown after the current event, so that the timers are not held inside it.
    void ShowBoxLater(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                      const QString& title);
    void CloseAxisList(bool updateDialog);
    QString Text(int id) const;

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
    DriveReplyHandlers driveReplies_;
    TransferReplies transfers_;
    MonitorReplies monitors_;
    ExchangeRecord exchange_;
    // Window requests waiting for their turn, oldest first, and the transfer step held while one
    // of them goes.
    QList<QByteArray> windowRequests_;
    QByteArray heldStep_;
    // What the link itself last left in the mailbox: anything else there is a window's request.
    QByteArray linkPending_;
    // A Retry/Cancel box about the exchange is up (or about to be), and the answer that came
    // behind it, kept as it came for the user's choice.
    bool askingAboutExchange_ = false;
    struct AnswerBehindBox {
        ReplyBuffer reply;
        QByteArray name;
    };
    std::optional<AnswerBehindBox> answerBehindBox_;
    platform::ClockText clock_;
    bool axisListClosing_ = false;
};

} // namespace torvex2
