#include "gen1/link/TableTransfer.h"

#include "gen1/link/CommandRules.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/shell/ControlRules.h"
#include "gen1/tools/PrmTbl.h"

#include <algorithm>

namespace torvex106 {

void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command) {
    Module& m = context.module;
    transfer.Index = index;
    transfer.Busy = true;
    transfer.ExtraAnswers = 0;
    transfer.HeldCommand.clear();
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

bool AcceptChainAnswer(Context& context, TableTransferState& transfer) {
    DriveLinkState& link = context.module.link;
    if (transfer.ExtraAnswers > 0) {
        --transfer.ExtraAnswers;
        transfer.HeldTicks = 0;
        if (transfer.ExtraAnswers == 0 && !transfer.HeldCommand.isEmpty())
            SendCommand(context, std::exchange(transfer.HeldCommand, QString()));
        else
            AwaitAnswerTo(context.module, link.LastCommand); // the others are still due
        return false;
    }
    transfer.ExtraAnswers = std::max(0, link.SendsOfLastCommand - 1);
    const int resendTicks = RetryTickLimit(link.LastCode, context.forms.systemBar->Timer1.interval()) + 1;
    transfer.HoldLimitTicks = link.RetryCount * resendTicks + link.TickCount + resendTicks;
    return true;
}

void SendChainItem(Context& context, TableTransferState& transfer, const QString& command) {
    if (transfer.ExtraAnswers == 0) return SendCommand(context, command);
    transfer.HeldCommand = command;
    transfer.HeldTicks = 0;
    // The extra answers are awaited, so that they are recognised and no poll goes out meanwhile.
    AwaitAnswerTo(context.module, context.module.link.LastCommand);
}

bool HoldTick(Context& context) {
    Module& m = context.module;
    for (TableTransferState* transfer : {&m.PrmXfer, &m.PtblXfer, &m.ComXfer}) {
        if (transfer->HeldCommand.isEmpty()) continue;
        if (!transfer->Busy) {
            transfer->HeldCommand.clear();
            continue;
        }
        if (++transfer->HeldTicks <= transfer->HoldLimitTicks) return true;
        // The answers still due were lost on the line: the next item goes out.
        transfer->ExtraAnswers = 0;
        SendCommand(context, std::exchange(transfer->HeldCommand, QString()));
        return true;
    }
    return false;
}

void EndTableTransfers(Context& context) {
    Module& m = context.module;
    for (TableTransferState* transfer : {&m.PrmXfer, &m.PtblXfer, &m.ComXfer}) {
        transfer->Busy = false;
        transfer->ExtraAnswers = 0;
        transfer->HeldCommand.clear();
    }
    if (m.params.PrmCompareAfterRead) context.forms.prmTbl->DropComparison();
}

void SendMonitorPoll(Context& context) {
    SendCommand(context, AxisDigit(context.module.settings.AxisNumber) + QStringLiteral("ma"));
}

} // namespace torvex106
