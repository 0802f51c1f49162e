#include "gen1/link/TableTransfer.h"

#include "gen1/link/Exchange.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/WindowCommand.h"

namespace torvex106 {

namespace {

// The "Write Servo" button of the transfer's table.
QPushButton* WriteServoOf(Context& context, const TableTransferState& transfer) {
    const Forms& f = context.forms;
    if (&transfer == &context.module.PrmXfer) return f.prmTbl->Command[2];
    if (&transfer == &context.module.PtblXfer) return f.pointTbl->Command[2];
    return f.comTbl->Command[2];
}

} // namespace

bool AnyTransferRuns(const Module& m) {
    return m.PrmXfer.Busy || m.PtblXfer.Busy || m.ComXfer.Busy;
}

void StartTableTransfer(Context& context, TableTransferState& transfer, TransferKind kind, int index,
                        const QString& command) {
    transfer.Index = index;
    transfer.Busy = true;
    transfer.Kind = kind;
    // Shown first: the link hides it when the reply has been handled.
    context.forms.inComDialog->ShowDialog();
    SendOrQueueCommand(context, command);
}

void EndTransfer(Context& context, TableTransferState& transfer, TransferEnd end) {
    Module& m = context.module;
    transfer.Busy = false;
    context.exchange.TakeHeld();
    // A comparison belongs to the read it started: one whose read ended without the driver's values
    // was given up with it.
    if (&transfer == &m.PrmXfer && m.params.PrmCompareAfterRead) context.forms.prmTbl->DropComparison();
    if (m.link.InComDialogShown && !AnyTransferRuns(m)) context.forms.inComDialog->HideDialog();
    if (end == TransferEnd::GivenUp) return;
    if (end != TransferEnd::Written) transfer.Loaded = true;
    SetControlsEnabled(context, true);
    if (end != TransferEnd::Read) WriteServoOf(context, transfer)->setEnabled(false);
    SendMonitorPoll(context);
    context.forms.systemBar->RetryHold.Restart();
}

void EndTableTransfers(Context& context) {
    Module& m = context.module;
    for (TableTransferState* transfer : {&m.PrmXfer, &m.PtblXfer, &m.ComXfer})
        if (transfer->Busy) EndTransfer(context, *transfer, TransferEnd::GivenUp);
}

void SendChainItem(Context& context, const QString& command) {
    Exchange& exchange = context.exchange;
    if (exchange.Record().LateAnswers() == 0) return SendCommand(context, command);
    exchange.Hold(command);
}

void ReleaseHeldItem(Context& context) {
    const QString held = context.exchange.TakeHeld();
    if (!held.isEmpty() && AnyTransferRuns(context.module)) SendCommand(context, held);
}

void SendMonitorPoll(Context& context) {
    SendCommand(context, AxisDigit(context.module.settings.AxisNumber) + QStringLiteral("ma"));
}

} // namespace torvex106
