// The serial side of the status bar: opening the port, sending the framed request with its RTS
// window, and collecting replies for the link.
#include "gen2/link/Link.h"
#include "gen2/link/PortInp.h"
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/CommSettingsFile.h"
#include "gen2/protocol/LineTiming.h"
#include "gen2/protocol/ReplyCollector.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "platform/PortFailure.h"

namespace torvex2 {

namespace {
// "デバイスがありません" and the three reasons after it, in the order of platform::PortFailureReason.
constexpr int kFirstPortFailureReasonText = 4218;
} // namespace

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void TitleBar::OpenCommPort() {
    PortSettings& port = module_.Port;
    const platform::OpenResult result =
        Line.Open({port.Rs232cMode, port.PortNumber, BaudRate(port.BaudIndex)});
    if (result != platform::OpenResult::Opened) return ShowOpenError(result);
    PortOpened();
}

void TitleBar::PortOpened() {
    PortSettings& port = module_.Port;
    port.HkPortOpen = port.Rs232cMode;
    link().PortOpened();
    SavePortSettings(port);
}

void TitleBar::ReopenLostPort() {
    const PortSettings& port = module_.Port;
    const platform::LinePort& lost = Line.Port();
    // Settings applied since (another port, another rate) take the lost one's place.
    if (port.Rs232cMode != lost.rs232c || port.PortNumber != lost.number ||
        BaudRate(port.BaudIndex) != lost.baud)
        return OpenCommPort();
    if (Line.ReopenWhenBack()) PortOpened();
}

// Either connection's port that does not open is named with its device and the reason; below it,
// an invalid port number says so, and a port in use or refused asks to close it elsewhere first.
// The settings dialog follows; its Cancel leaves the program off-line for this run. Both come after
// the supervisor's tick that tried the port, which goes on under them.
void TitleBar::ShowOpenError(platform::OpenResult result) {
    using platform::OpenResult;
    const QString port = QStringLiteral("COMM") + QString::number(module_.Port.PortNumber);
    const QString reason = Text(kFirstPortFailureReasonText + int(platform::ReasonOf(result)));
    QString text = platform::PortFailurePlace(port, Line.DevicePath(), reason);
    if (result == OpenResult::InvalidPort) text += u'\r' + Text(4217);
    if (result == OpenResult::InUse || result == OpenResult::PermissionDenied)
        text += u'\r' + Text(4214) + u'\r' + Text(4215) + u'\r' + Text(4216);
    openErrorDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            link().ShowLinkBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("CommPort"));
            RestorePortSettings(module_.Port);
            windows_.portInp->ShowAfterFailedOpen();
            openErrorDue_ = false;
        },
        Qt::QueuedConnection);
}

void TitleBar::DelayTimer_Timer() {
    DelayTimer.stop();
    // Off-line ticks empty the queue; there is nothing to put on the line then. A request posted
    // since the send was armed may have to wait for late answers.
    const QByteArray frame = link().NextToSend();
    if (frame.isEmpty()) return;
    if (!Line.Send(frame)) {
        DelayTimer.start(); // the port is not open (yet) or refused the frame: try again shortly
        return;
    }
    // What was collected before this frame on the "RS232C" side answers none of it.
    if (module_.Port.Rs232cMode) module_.Reply.RxText.clear();
    RTSTimer.setInterval(RtsWindowMs(module_.Port.RtsTime, frame.size(), BaudRate(module_.Port.BaudIndex)));
    // Only the "RS232C" connection switches RTS; on "USB" the window's end has nothing to do and
    // would only wake the program once more for every frame.
    if (module_.Port.Rs232cMode)
        RTSTimer.start();
    else
        RTSTimer.stop();
    module_.Mailbox.LastSent = frame;
    link().Sent(frame);
}

void TitleBar::RTSTimer_Timer() {
    RTSTimer.stop();
    Line.EndRtsWindow();
}

void TitleBar::Line_Received() {
    const QByteArray received = Line.TakeReceived();
    if (!Line.Port().rs232c) {
        // The control is read whole, but each character is collected as its own read: what follows
        // a reply whose handling closed, reopened or cleared the port is dropped with the rest.
        const quint64 epoch = Line.ReceiveEpoch();
        for (QByteArrayView rest(received); !rest.isEmpty();) {
            const UsbCollected collected = CollectUsbCharacters(module_.Reply, rest);
            rest = rest.sliced(collected.taken);
            if (!collected.complete) continue;
            link().DispatchReply();
            if (Line.ReceiveEpoch() != epoch) return;
        }
        return;
    }
    if (!CollectRs232cBytes(module_.Reply, received)) return;
    // Whatever came behind the reply is dropped, both what was read and what still waits.
    Line.DropBytesBehindFrame();
    link().DispatchReply();
}

// A vanished device has closed the port. The user is told once, naming the port and its device;
// the supervisor opens it again as soon as the device is back, while the settings still name it.
void TitleBar::Line_PortLost() {
    module_.Port.HkPortOpen = false;
    link().PortClosed();
    const QString port = QStringLiteral("COMM") + QString::number(Line.Port().number);
    const QString reason = Text(kFirstPortFailureReasonText + int(platform::PortFailureReason::NoSuchDevice));
    link().ShowBoxLater(Text(3810) + u'\r' + platform::PortFailurePlace(port, Line.DevicePath(), reason),
                        MsgButtons::Ok, MsgIcon::Critical, Text(3807));
}

} // namespace torvex2
