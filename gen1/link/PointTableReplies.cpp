#include "gen1/link/PointTableReplies.h"

#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/OneItemReplies.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/TableCells.h"
#include "platform/NumberText.h"

namespace torvex106 {

namespace {

constexpr int kLastPoint = kPointCount - 1;
constexpr int kLastComCell = kComCellCount - 1;

// A one-item reply counts only while the index is one of the chain's items (a read chain's index
// is a cell of its own row); otherwise it just unlocks the controls.
bool InChain(Context& context, int index, int first, int last) {
    if (index >= first && index <= last) return true;
    SetControlsEnabled(context, true);
    return false;
}

// The next item of the command table's one-item read chain.
void SendItemCommand(Context& context, const char* code, int item) {
    SendChainItem(context, AxisDigit(context.module.settings.AxisNumber) + QLatin1String(code) +
                               platform::Hex32(item));
}

// The retry timer starts its interval afresh unless it already runs.
void EnsureRetryTimer(Context& context) {
    QTimer& timer = context.forms.systemBar->Timer1;
    if (!timer.isActive()) timer.start();
}

// One cell of the command table's one-item read chain.
void StoreReadCell(Context& context, int cell, std::int32_t value) {
    SetComCellValue(context.module.com, cell, value);
    context.forms.comTbl->ShowCell(cell);
}

} // namespace

void HandlePointTableReply(Context& context, const QString& code, const QString& frame) {
    Module& m = context.module;
    if (code == u"ta") return ParseAllPoints(context, frame);
    if (code == u"ca") return ParseAllComTable(context, frame);
    if (code == u"TR") return ParsePointRead(context, frame, m.PtblXfer.Index);
    if (code == u"TW" || code == u"TT") return OnPointWritten(context, m.PtblXfer.Index);
    if (code == u"VR") return ParseVelocityRead(context, frame, m.ComXfer.Index);
    if (code == u"CR") return ParseAccelRead(context, frame, m.ComXfer.Index);
    if (code == u"QR") return ParseTorqueRead(context, frame, m.ComXfer.Index);
    OnComTableWritten(context, m.ComXfer.Index);
}

void ResetPointRow(Context& context, int point) {
    context.module.points.PointDirty[std::size_t(point)] = false;
    context.forms.pointTbl->SetRowColor(point, PlainCellColor(point));
}

void ResetComRow(Context& context, int cell) {
    context.module.com.ComDirty[std::size_t(cell)] = false;
    SetCellColor(context.forms.comTbl->TextCom[cell], PlainCellColor(cell));
}

void ParseAllPoints(Context& context, const QString& frame) {
    Module& m = context.module;
    const auto rows = DecodeAllPoints(frame);
    if (!rows) return RefuseDamagedReply(context, QStringLiteral("ta"));
    for (int p = 0; p < kPointCount; ++p) {
        m.points.PointRows[std::size_t(p)] = (*rows)[std::size_t(p)];
        context.forms.pointTbl->ShowPoint(p);
        ResetPointRow(context, p);
    }
    FinishTableTransfer(context, m.PtblXfer, context.forms.pointTbl->Command[2], TransferEnd::Read);
}

void ParseAllComTable(Context& context, const QString& frame) {
    Module& m = context.module;
    const auto decoded = DecodeAllComTable(frame);
    if (!decoded) return RefuseDamagedReply(context, QStringLiteral("ca"));
    const ComTableReply& reply = *decoded;
    const auto store = [&](int cell, std::int32_t value) {
        StoreReadCell(context, cell, value);
        ResetComRow(context, cell);
    };
    for (int i = 0; i < kComVelocityCount; ++i)
        store(i, reply.velocity[std::size_t(i)]);
    for (int i = 0; i < kComAtcCount; ++i)
        store(kFirstAtcCell + i, reply.atc[std::size_t(i)]);
    for (int i = 1; i <= kComTorqueCount; ++i)
        store(kFirstTorqueCell + i, reply.torque[std::size_t(i)]);
    FinishTableTransfer(context, m.ComXfer, context.forms.comTbl->Command[2], TransferEnd::Read);
}

void ParsePointRead(Context& context, const QString& frame, int& index) {
    Module& m = context.module;
    const auto row = DecodePointRead(frame);
    if (!row) return RefuseDamagedReply(context, QStringLiteral("TR"));
    if (!InChain(context, index, 0, kLastPoint)) return;
    m.points.PointRows[std::size_t(index)] = *row;
    context.forms.pointTbl->ShowPoint(index);
    if (index < kLastPoint) {
        SendItemCommand(context, "TR", ++index);
    } else {
        context.forms.systemBar->Timer1.stop();
        platform::MsgBox(context.services, context.Text(1708), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, context.Text(1706));
        m.PtblXfer.Busy = false;
        m.PtblXfer.Loaded = true;
        SetControlsEnabled(context, true);
        context.forms.pointTbl->Command[2]->setEnabled(false);
        SendMonitorPoll(context);
    }
    EnsureRetryTimer(context);
}

void OnPointWritten(Context& context, int& index) {
    Module& m = context.module;
    if (!InChain(context, index, 0, kLastPoint)) return;
    ResetPointRow(context, index);
    const auto next = FirstMarkedFrom(m.points.PointDirty, index + 1);
    if (!next)
        return FinishTableTransfer(context, m.PtblXfer, context.forms.pointTbl->Command[2],
                                   TransferEnd::Write);
    index = *next;
    PointRow& row = m.points.PointRows[std::size_t(index)];
    PackPointMode(row);
    SendChainItem(context,
                  BuildPointRowWriteCommand(row, index, m.settings.AxisNumber, m.settings.WriteSel[1]));
}

void ParseVelocityRead(Context& context, const QString& frame, int& index) {
    const auto value = DecodeOneItemValue(frame, 4);
    if (!value) return RefuseDamagedReply(context, QStringLiteral("VR"));
    if (!InChain(context, index, 0, kFirstAtcCell - 1)) return;
    StoreReadCell(context, index, *value);
    ++index;
    if (index < kFirstAtcCell)
        SendItemCommand(context, "VR", index);
    else
        SendItemCommand(context, "CR", index - kFirstAtcCell);
}

void ParseAccelRead(Context& context, const QString& frame, int& index) {
    const auto value = DecodeOneItemValue(frame, 8);
    if (!value) return RefuseDamagedReply(context, QStringLiteral("CR"));
    if (!InChain(context, index, kFirstAtcCell, kFirstTorqueCell)) return;
    StoreReadCell(context, index, *value);
    ++index;
    if (index > kFirstTorqueCell)
        SendItemCommand(context, "QR", index - kFirstTorqueCell);
    else
        SendItemCommand(context, "CR", index - kFirstAtcCell);
}

void ParseTorqueRead(Context& context, const QString& frame, int& index) {
    Module& m = context.module;
    const auto value = DecodeOneItemValue(frame, 4);
    if (!value) return RefuseDamagedReply(context, QStringLiteral("QR"));
    if (!InChain(context, index, kFirstTorqueCell + 1, kLastComCell)) return;
    StoreReadCell(context, index, *value);
    ++index;
    if (index <= kLastComCell) return SendItemCommand(context, "QR", index - kFirstTorqueCell);
    m.ComXfer.Loaded = true;
    m.ComXfer.Busy = false;
    SetControlsEnabled(context, true);
    SendMonitorPoll(context);
}

void OnComTableWritten(Context& context, int& index) {
    Module& m = context.module;
    if (!InChain(context, index, 0, kLastComCell)) return;
    ResetComRow(context, index);
    const auto next = FirstMarkedFrom(m.com.ComDirty, index + 1);
    if (!next)
        return FinishTableTransfer(context, m.ComXfer, context.forms.comTbl->Command[2], TransferEnd::Write);
    index = *next;
    SendChainItem(context,
                  BuildComCellWriteCommand(m.com, index, m.settings.AxisNumber, m.settings.WriteSel[2]));
}

} // namespace torvex106
