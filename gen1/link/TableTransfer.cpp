#include "gen1/link/TableTransfer.h"

#include "gen1/link/InCOMDialog.h"
#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/SendCommand.h"
#include "gen1/shell/ControlRules.h"

#include <algorithm>

namespace torvex106 {

void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command) {
    Module& m = context.module;
    transfer.Index = index;
    transfer.Busy = true;
    transfer.StaleAcks = 0;
    m.link.PendingCommand = command;
    if (!m.settings.RtMon) SendCommand(context, std::exchange(m.link.PendingCommand, QString()));
    context.forms.inComDialog->ShowDialog();
}

void RequireWholeTableReply(const QString& frame, qsizetype length) {
    if (frame.size() < length) throw ReplyHandlingError("table reply cut short");
}

void FinishTableTransfer(Context& context, TableTransferState& transfer, QPushButton& writeServo) {
    transfer.Busy = false;
    writeServo.setEnabled(false);
    SetControlsEnabled(context, true);
    SendCommand(context, AxisDigit(context.module.settings.AxisNumber) + QStringLiteral("ma"));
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

} // namespace torvex106
