#include "gen1/link/TableTransfer.h"

#include "gen1/link/InCOMDialog.h"
#include "gen1/link/ReplyDispatch.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/PrmTbl.h"

#include <algorithm>

namespace torvex106 {

void StartTableTransfer(Context& context, TableTransferState& transfer, int index, const QString& command) {
    Module& m = context.module;
    transfer.Index = index;
    transfer.Busy = true;
    // Shown first: the link hides it when the reply has been handled.
    context.forms.inComDialog->ShowDialog();
    m.link.PendingCommand = command;
    if (!m.settings.RtMon) SendCommand(context, std::exchange(m.link.PendingCommand, QString()));
}

void RefuseDamagedReply(Context& context, const QString& code) {
    DriveLinkState& link = context.module.link;
    if (link.LastCode != code) return;
    AwaitAnswerTo(context.module, link.LastCommand);
    // It answered one of the read's sends; the answers to the others are still awaited answers of
    // the read, not late ones.
    link.SendsOfLastCommand = std::max(0, link.SendsOfLastCommand - 1);
    if (link.LateAnswerCode == code) link.LateAnswers = 0;
    SetControlsEnabled(context, false);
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

void SendChainItem(Context& context, const QString& command) {
    DriveLinkState& link = context.module.link;
    if (link.LateAnswers == 0) return SendCommand(context, command);
    link.HeldCommand = command;
    // Nothing else goes out meanwhile: the retry timer spends its ticks on the hold.
    link.WaitReply = true;
}

void ReleaseHeldItem(Context& context) {
    const Module& m = context.module;
    const bool transferRunning = m.PrmXfer.Busy || m.PtblXfer.Busy || m.ComXfer.Busy;
    const QString held = std::exchange(context.module.link.HeldCommand, QString());
    if (!held.isEmpty() && transferRunning) SendCommand(context, held);
}

void EndTableTransfers(Context& context) {
    Module& m = context.module;
    m.PrmXfer.Busy = m.PtblXfer.Busy = m.ComXfer.Busy = false;
    m.link.HeldCommand.clear();
    if (m.params.PrmCompareAfterRead) context.forms.prmTbl->DropComparison();
}

void SendMonitorPoll(Context& context) {
    SendCommand(context, AxisDigit(context.module.settings.AxisNumber) + QStringLiteral("ma"));
}

} // namespace torvex106
