#include "gen1/link/TableTransfer.h"

#include "gen1/link/InCOMDialog.h"
#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/windows/ControlRules.h"

#include <algorithm>

namespace torvex106 {

void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command) {
    Module& m = context.module;
    transfer.Index = index;
    transfer.Busy = true;
    transfer.StaleAcks = 0;
    // Shown first: the link hides it when the reply has been handled.
    context.forms.inComDialog->ShowDialog();
    m.link.PendingCommand = command;
    if (!m.settings.RtMon) SendCommand(context, std::exchange(m.link.PendingCommand, QString()));
}

bool IsWholeTableReply(const QString& frame, int length, const TableTransferState& transfer) {
    if (frame.size() >= length) return true;
    if (transfer.Busy) throw ReplyHandlingError("table reply cut short");
    return false;
}

void FinishTableTransfer(Context& context, TableTransferState& transfer, QPushButton* writeServo,
                         TransferEnd end) {
    QTimer& retryTimer = context.forms.systemBar->Timer1;
    retryTimer.stop();
    context.forms.inComDialog->HideDialog();
    if (end == TransferEnd::Read) transfer.Loaded = true;
    transfer.Busy = false;
    SetControlsEnabled(context, true);
    if (end == TransferEnd::Write) writeServo->setEnabled(false);
    SendMonitorPoll(context);
    retryTimer.start();
}

bool AcceptWriteAcknowledgement(TableTransferState& transfer, DriveLinkState& link) {
    if (transfer.StaleAcks > 0) {
        --transfer.StaleAcks;
        link.WaitReply = true;
        return false;
    }
    transfer.StaleAcks = std::max(0, link.SendsOfLastCommand - 1);
    return true;
}

void SendMonitorPoll(Context& context) {
    SendCommand(context, AxisDigit(context.module.settings.AxisNumber) + QStringLiteral("ma"));
}

} // namespace torvex106
