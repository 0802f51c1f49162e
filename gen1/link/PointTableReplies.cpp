/*
 * Moves the point and command tables along one reply at a time: a whole-table reply is stored,
 * shown and marked clean in one pass, while a one-item reply settles a single item and then sends
 * the command for the next. The transfer's Index ties the steps together: it names the item whose
 * reply is due, and the one-item handlers check it with InChain, use it and move it on before they
 * send. The command table's read passes from the velocity handler to the acceleration handler to
 * the torque handler over one running Index, and a finished chain closes through EndTransfer.
 */
#include "gen1/link/PointTableReplies.h"

#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/protocol/ComTableRules.h"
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
    // Write acknowledgements arrive here with the controls still locked, because HandleReply
    // leaves that to the chain; without this call a reply that fits no item would leave them
    // locked.
    SetControlsEnabled(context, true);
    return false;
}

// The next item of the command table's one-item read chain.
void SendItemCommand(Context& context, const char* code, int item) {
    SendChainItem(context, AxisDigit(context.module.settings.AxisNumber) + QLatin1String(code) +
                               platform::Hex32(item));
}

// One cell of the command table's one-item read chain.
void StoreReadCell(Context& context, int cell, std::int32_t value) {
    SetComCellValue(context.module.com, cell, value);
    context.forms.comTbl->ShowCell(cell);
}

} // namespace

void ResetPointRow(Context& context, int point) {
    context.module.points.PointDirty[std::size_t(point)] = false;
    context.forms.pointTbl->SetRowColor(point, PlainCellColor(point));
}

void ResetComRow(Context& context, int cell) {
    context.module.com.ComDirty[std::size_t(cell)] = false;
    SetCellColor(context.forms.comTbl->TextCom[cell], PlainCellColor(cell));
}

void ParseAllPoints(Context& context, const PointRows& rows) {
    Module& m = context.module;
    for (int p = 0; p < kPointCount; ++p) {
        // ShowPoint is given only the point number, so the row has to be in the table before the
        // window is told to show it.
        m.points.PointRows[std::size_t(p)] = rows[std::size_t(p)];
        context.forms.pointTbl->ShowPoint(p);
        ResetPointRow(context, p);
    }
    EndTransfer(context, m.PtblXfer, TransferEnd::Read);
}

void ParseAllComTable(Context& context, const ComTableReply& reply) {
    const auto store = [&](int cell, std::int32_t value) {
        StoreReadCell(context, cell, value);
        ResetComRow(context, cell);
    };
    for (const ReadComCell& cell : ComTableReplyCells(reply))
        store(cell.cell, cell.value);
    EndTransfer(context, context.module.ComXfer, TransferEnd::Read);
}

void ParsePointRead(Context& context, const PointRow& row) {
    Module& m = context.module;
    int& index = m.PtblXfer.Index;
    if (!InChain(context, index, 0, kLastPoint)) return;
    m.points.PointRows[std::size_t(index)] = row;
    context.forms.pointTbl->ShowPoint(index);
    // The reference is to the transfer's own field, so the increment decides which row the next
    // reply lands in: after point 62 it becomes 63 and "TR" asks for hexadecimal 3F; the reply for
    // 63 falls through to the ending below.
    if (index < kLastPoint) return SendItemCommand(context, "TR", ++index);
    context.forms.systemBar->RetryHold.Box(context.services, context.Text(1708), platform::MsgButtons::Ok,
                                           platform::MsgIcon::None, context.Text(1706));
    EndTransfer(context, m.PtblXfer, TransferEnd::ItemsRead);
}

void OnPointWritten(Context& context) {
    Module& m = context.module;
    int& index = m.PtblXfer.Index;
    if (!InChain(context, index, 0, kLastPoint)) return;
    ResetPointRow(context, index);
    // The search starts behind the acknowledged row. With points 3 and 9 marked, the reply for 3
    // cleans row 3 and finds 9; the reply for 9 finds nothing and ends the write.
    const auto next = FirstMarkedFrom(m.points.PointDirty, index + 1);
    if (!next) return EndTransfer(context, m.PtblXfer, TransferEnd::Written);
    index = *next;
    PointRow& row = m.points.PointRows[std::size_t(index)];
    // Works on the stored row itself and has to come before the command text is built from that
    // row.
    PackPointMode(row);
    SendChainItem(context,
                  BuildPointRowWriteCommand(row, index, m.settings.AxisNumber, m.settings.WriteSel[1]));
}

void ParseVelocityRead(Context& context, std::int32_t value) {
    int& index = context.module.ComXfer.Index;
    if (!InChain(context, index, 0, kFirstAtcCell - 1)) return;
    StoreReadCell(context, index, value);
    ++index;
    // Each column's items count from the column's own start: once the last velocity cell,
    // kFirstAtcCell - 1, is stored, the index equals kFirstAtcCell and the chain goes on with "CR"
    // item 0.
    if (index < kFirstAtcCell)
        SendItemCommand(context, "VR", index);
    else
        SendItemCommand(context, "CR", index - kFirstAtcCell);
}

void ParseAccelRead(Context& context, std::int32_t value) {
    int& index = context.module.ComXfer.Index;
    // The upper bound is inclusive: cell kFirstTorqueCell is still read with "CR", and
    // ParseTorqueRead accepts cells from the one after it.
    if (!InChain(context, index, kFirstAtcCell, kFirstTorqueCell)) return;
    StoreReadCell(context, index, value);
    ++index;
    // Storing cell kFirstTorqueCell moves the index one past it, so the first "QR" asks for item
    // 1, not 0.
    if (index > kFirstTorqueCell)
        SendItemCommand(context, "QR", index - kFirstTorqueCell);
    else
        SendItemCommand(context, "CR", index - kFirstAtcCell);
}

void ParseTorqueRead(Context& context, std::int32_t value) {
    int& index = context.module.ComXfer.Index;
    if (!InChain(context, index, kFirstTorqueCell + 1, kLastComCell)) return;
    StoreReadCell(context, index, value);
    ++index;
    if (index <= kLastComCell) return SendItemCommand(context, "QR", index - kFirstTorqueCell);
    EndTransfer(context, context.module.ComXfer, TransferEnd::Read);
}

void OnComTableWritten(Context& context) {
    Module& m = context.module;
    int& index = m.ComXfer.Index;
    if (!InChain(context, index, 0, kLastComCell)) return;
    // Only the acknowledged cell loses its mark, so cells the chain has not reached yet stay
    // marked for the search below.
    ResetComRow(context, index);
    const auto next = FirstMarkedFrom(m.com.ComDirty, index + 1);
    if (!next) return EndTransfer(context, m.ComXfer, TransferEnd::Written);
    index = *next;
    SendChainItem(context,
                  BuildComCellWriteCommand(m.com, index, m.settings.AxisNumber, m.settings.WriteSel[2]));
}

} // namespace torvex106
