#include "gen1/link/TableTransfer.h"

#include "gen1/link/Exchange.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "platform/MessageBoxes.h"

namespace torvex106 {

namespace {

constexpr int kTransferCutShortText = 1852;

// The "Write Servo" button of the transfer's table.
QPushButton* WriteServoOf(Context& context, const TableTransferState& transfer) {
    const Forms& f = context.forms;
    if (&transfer == &context.module.PrmXfer) return f.prmTbl->Command[2];
    if (&transfer == &context.module.PtblXfer) return f.pointTbl->Command[2];
    return f.comTbl->Command[2];
}

// A transfer's step that will not go after all (the port lost, another axis chosen, off-line)
// ends the transfer: it cannot go on without it.
Exchange::Requests::Dropped EndsItsTransfer(Context& context) {
    return [&context](const QString&) { CutTableTransfersShort(context); };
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
    PostRequest(context, platform::RequestKind::Step, command, !context.module.settings.RtMon,
                EndsItsTransfer(context));
}

void EndTransfer(Context& context, TableTransferState& transfer, TransferEnd end) {
    Module& m = context.module;
    transfer.Busy = false;
    context.exchange.DropSteps();
    // A comparison belongs to the read it started: one whose read ended without the driver's values
    // was given up with it.
    if (&transfer == &m.PrmXfer && m.params.PrmCompareAfterRead) context.forms.prmTbl->DropComparison();
    if (m.link.InComDialogShown && !AnyTransferRuns(m)) context.forms.inComDialog->HideDialog();
    if (end == TransferEnd::GivenUp) return;
    if (end != TransferEnd::Written) transfer.Loaded = true;
    SetControlsEnabled(context, true);
    if (end != TransferEnd::Read) WriteServoOf(context, transfer)->setEnabled(false);
    PostMonitorPoll(context);
    context.forms.systemBar->RetryHold.Restart();
}

void EndTableTransfers(Context& context) {
    Module& m = context.module;
    for (TableTransferState* transfer : {&m.PrmXfer, &m.PtblXfer, &m.ComXfer})
        if (transfer->Busy) EndTransfer(context, *transfer, TransferEnd::GivenUp);
}

void CutTableTransfersShort(Context& context) {
    if (!AnyTransferRuns(context.module)) return;
    EndTableTransfers(context);
    SetControlsEnabled(context, true);
    platform::MsgBox(context.services,
                     context.Text(1704) + QStringLiteral("\r\n") + context.Text(kTransferCutShortText),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical, context.Text(1705));
}

void SendChainItem(Context& context, const QString& command) {
    Exchange& exchange = context.exchange;
    if (exchange.Record().LateAnswers() != 0) return exchange.Hold(command, EndsItsTransfer(context));
    // A window's command clicked meanwhile goes first, between the steps.
    exchange.Post(platform::RequestKind::Step, command, EndsItsTransfer(context));
    SendNextRequest(context);
}

void ReleaseHeldItem(Context& context) {
    if (context.exchange.ReleaseHold()) SendNextRequest(context);
}

} // namespace torvex106
