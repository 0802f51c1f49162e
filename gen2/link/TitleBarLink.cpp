// The serial side of the status bar: opening the port, sending the framed request with its RTS
// window, and collecting and dispatching replies.
#include "gen2/link/PortInp.h"
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/CommSettingsFile.h"
#include "gen2/protocol/LineTiming.h"
#include "gen2/protocol/ReplyCollector.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"

namespace torvex2 {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void TitleBar::StartDelayedSend() {
    if (exchange_.Holds(CommandWord(module_.Mailbox.Pending))) return; // sent once the late answers are in
    module_.Link.AwaitingReply = true;
    module_.Link.ReplyWatchdog = 0;
    DelayTimer.start();
}

bool TitleBar::PortIsOpen() const {
    return MSComm1->PortOpen() || module_.Port.HkPortOpen;
}

MsgAnswer TitleBar::ShowLinkBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    linkBoxOpen_ = true;
    const MsgAnswer answer = platform::MsgBox(services_, text, buttons, icon, title);
    linkBoxOpen_ = false;
    module_.Link.ReplyWatchdog = 0;
    return answer;
}

void TitleBar::OpenCommPort() {
    PortSettings& port = module_.Port;
    const int baud = BaudRate(port.BaudIndex);
    DUZave61->PortNumber = port.PortNumber;
    DUZave61->BaudRate = baud;
    DUZave61->HandShaking = 2;
    DUZave61->DataLen = 8;
    DUZave61->ParityBit = 2;
    DUZave61->StopBitLen = 0;
    DUZave61->ReceiveReqSize = 1;
    DUZave61->CommError = 0;
    DUZave61->TxTimeOut = 500;
    DUZave61->setRTSEnable(1);
    if (MSComm1->setSettings(LineSettingsText(port.BaudIndex)) != 0) return;
    MSComm1->setCommPort(port.PortNumber);

    const auto identify = [this] {
        FrameIdentification();
        StartDelayedSend();
        SavePortSettings(module_.Port);
    };
    if (!port.Rs232cMode) {
        const int error = MSComm1->setPortOpen(true);
        if (error == platform::MSComm::comInvalidPort || error == platform::MSComm::comPortAlreadyOpen) {
            ShowOpenError(error);
        } else if (error == 0) {
            identify();
        }
        return;
    }
    DUZave61->PortClose();
    if (DUZave61->PortOpen() != 0) {
        port.HkPortOpen = true;
        identify();
        return;
    }
    RestorePortSettings(port);
    windows_.portInp->ShowModal(identify);
}

void TitleBar::EndTransferCutOffByThePort() {
    // The port closed under a running transfer: its request went down with the port and will never
    // be answered, and opening the port again frames the identification in place of whatever
    // waited. The transfer ends now, not at the reopen, which may be long in coming (an adapter
    // left unplugged). A write waiting for identification has lost nothing and starts once the
    // drive answers.
    exchange_.Forget();
    TransferState& transfer = module_.Transfer;
    if (transfer.XferMode == 0 && (transfer.ParamXfer == 0 || transfer.WriteAfterCnd)) return;
    transfers_.EndTransfer(TransferEnd::CutOff);
    ShowLinkBox(Text(3810), MsgButtons::Ok, MsgIcon::Critical, Text(3807));
}

void TitleBar::ShowOpenError(int error) {
    QString text = QStringLiteral("COMM") + QString::number(module_.Port.PortNumber) + u'\r';
    if (error == platform::MSComm::comPortAlreadyOpen)
        text += Text(4214) + u'\r' + Text(4215) + u'\r' + Text(4216);
    else
        text += Text(4217);
    ShowLinkBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("CommPort"));
    RestorePortSettings(module_.Port);
    windows_.portInp->ShowModal();
}

void TitleBar::DelayTimer_Timer() {
    DelayTimer.stop();
    auto& mailbox = module_.Mailbox;
    // Off-line ticks empty the mailbox; there is nothing to put on the line then.
    if (mailbox.Pending.isEmpty()) return;
    if (!module_.Port.Rs232cMode) {
        if (MSComm1->Output(mailbox.Pending) != 0) {
            DelayTimer.start(); // the port is not open (yet): try again shortly
            return;
        }
    } else {
        DUZave61->setRTSEnable(1);
        if (DUZave61->SendSpoolClear() == 0 ||
            DUZave61->SendPutByte(mailbox.Pending, int(mailbox.Pending.size())) == 0 ||
            DUZave61->SendSpoolSize() == 0) {
            DelayTimer.start();
            return;
        }
        module_.Reply.RxText.clear();
        if (DUZave61->SendStart() == 0) {
            DelayTimer.start();
            return;
        }
    }
    RTSTimer.setInterval(
        RtsWindowMs(module_.Port.RtsTime, mailbox.Pending.size(), BaudRate(module_.Port.BaudIndex)));
    // Only the "RS232C" connection switches RTS; on "USB" the window's end has nothing to do and
    // would only wake the program once more for every frame.
    if (module_.Port.Rs232cMode)
        RTSTimer.start();
    else
        RTSTimer.stop();
    mailbox.LastSent = mailbox.Pending;
    mailbox.Pending.clear();
    exchange_.Sent(mailbox.LastSent);
}

void TitleBar::RTSTimer_Timer() {
    RTSTimer.stop();
    if (!module_.Port.Rs232cMode) return;
    DUZave61->SendSpoolClear();
    DUZave61->setRTSEnable(0);
}

void TitleBar::MSComm1_OnComm() {
    if (MSComm1->CommEvent() != platform::MSComm::comEvReceive) return;
    if (CollectUsbCharacters(module_.Reply, MSComm1->Input())) DispatchReply();
}

void TitleBar::DUZave61_OnComm() {
    if (DUZave61->CommError != 0) {
        // A vanished device has closed the port; the supervisor opens it again.
        if (DUZave61->CommError == platform::DUZave6::kErrorPortLost) module_.Port.HkPortOpen = false;
        DUZave61->CommError = 0;
        DUZave61->ReceiveSpoolClear();
        return;
    }
    QByteArray received;
    DUZave61->ReceiveGetByte(received, DUZave61->ReceiveSpoolSize());
    if (!CollectRs232cBytes(module_.Reply, received)) return;
    // Whatever came behind the reply is dropped, both what was read and what still waits.
    DUZave61->ReceiveSpoolClear();
    DispatchReply();
}

} // namespace torvex2
