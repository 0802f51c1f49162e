// The point-table chains: each "TBLR2" or "TBLW2" reply frames the next point until the last one,
// an abort or a failure ends the transfer.
#include "gen2/link/TransferReplies.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

#include <algorithm>

namespace torvex2 {

namespace {
constexpr int kWritingTextId = 3805;
constexpr int kReadingTextId = 3806;

bool PointInRange(int point) {
    return point >= 0 && point < kPointCount;
}
} // namespace

void TransferReplies::OnTableReadReply() {
    TransferState& transfer = module_.Transfer;
    // A reply that no point read of ours asked for changes nothing.
    if (transfer.XferMode == 0 || !transfer.XferReading || !PointInRange(transfer.XferBlock)) return;
    Tbl_Writ& editor = *windows_.tblWrit;
    const int point = transfer.XferBlock;
    auto words = PointWords(module_.Points).subspan(std::size_t(PointWordIndex(point, 0)), kWordsPerPoint);
    std::fill(words.begin(), words.end(), 0);
    const int fields = std::min(module_.Reply.FieldCount, kWordsPerPoint);
    std::copy_n(module_.Reply.Fields.begin(), fields, words.begin());

    if (point == transfer.XferLastBlock) {
        if (transfer.XferMode == kXferAllPoints)
            module_.Points.PageLoaded.fill(true);
        else if (transfer.XferMode >= kXferFirstPage && transfer.XferMode < kXferFirstPage + kPointPageCount)
            module_.Points.PageLoaded[std::size_t(transfer.XferMode - kXferFirstPage)] = true;
        EndPointTransfer();
        editor.CmdRW[3]->setEnabled(true);
        if (editor.CmdRwEnable()) {
            transfer.ReadOkFlags |= 0x01;
            editor.CmdRW[1]->setEnabled(true);
        }
    } else if (transfer.XferAbort) {
        EndPointTransfer();
    } else {
        transfer.XferBlock = point + 1;
        editor.ProgressWindow().Label1->setText(Text(kReadingTextId) + QString::number(transfer.XferBlock));
        BuildTableReadCommand(module_);
    }
}

void TransferReplies::OnTableWriteReply() {
    TransferState& transfer = module_.Transfer;
    if (transfer.XferMode == 0 || transfer.XferReading || !PointInRange(transfer.XferBlock)) return;
    const int point = transfer.XferBlock;
    if (point == transfer.XferLastBlock || transfer.XferAbort) {
        EndPointTransfer();
        return;
    }
    transfer.XferBlock = point + 1;
    windows_.tblWrit->ProgressWindow().Label1->setText(Text(kWritingTextId) +
                                                       QString::number(transfer.XferBlock));
    BuildTableWriteCommand(module_);
}

void TransferReplies::HideProgressWindow() {
    EndPointTransfer();
}

void TransferReplies::EndPointTransfer() {
    TransferState& transfer = module_.Transfer;
    Tbl_Writ& editor = *windows_.tblWrit;
    if (transfer.XferReading) {
        // What was read so far is shown, so that a later page switch cannot store older grid
        // texts over it.
        editor.ShowPointPage();
        editor.CmdRW[0]->setEnabled(true);
        editor.CmdRW[2]->setEnabled(true);
    } else {
        editor.CmdRW[1]->setEnabled((transfer.ReadOkFlags & 0x01) != 0);
        editor.CmdRW[3]->setEnabled(true);
    }
    transfer.XferBlock = 0;
    transfer.XferMode = 0;
    transfer.XferReading = false;
    transfer.XferAbort = false;
    editor.HideProgressWindow();
}

} // namespace torvex2
