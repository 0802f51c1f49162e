#pragma once

#include "gen2/link/DriveReplyHandlers.h"
#include "gen2/link/ExchangeRecord.h"
#include "gen2/link/MonitorReplies.h"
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
    // Message boxes of the link, and of the windows whose transfers it carries, are shown one at a
    // time; while one is up the reply watchdog and the port watchdog pause.
    platform::MsgAnswer ShowLinkBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                                    const QString& title);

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
    void FrameWindowPoll();
    // Runs the handler of an answer by its name; false when the handler refused it as damaged.
    bool HandleAnswer(const QByteArray& name);
    void OnOtherReply();
    void OnErrorReply();
    // The answer is in and accepted: the exchange is over and the next request goes out.
    void FinishExchange();
    // The awaited answer was refused, or something else came in its place: the step is asked
    // again, and after a few tries it fails as a time-out does.
    void RefuseReply();
    void Resend();
    // The failure box of a transfer step: Retry sends it again, Cancel ends the transfer and the
    // link goes on. A step that went on behind the box leaves the answer nothing to do.
    void AskRetryOrEndTransfer();
    // Ages the exchange; sends the request held for late answers once they are outlived, and keeps
    // the reply watchdog still meanwhile, as that wait is no silence of the drive.
    void TickExchange();
    // The request in the mailbox waits: answers owed to an earlier request of its name may still come.
    bool HeldForLateAnswers() const;
    void SendHeldRequest();
    void ShowOpenError(platform::OpenResult result);
    void EndTransferCutOffByThePort();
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
    platform::ClockText clock_;
    bool axisListClosing_ = false;
};

} // namespace torvex2
