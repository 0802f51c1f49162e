// The point-table chains: each "TBLR2" or "TBLW2" reply frames the next point until the last one,
// an abort or a failure ends the transfer.
#include "gen2/link/TransferReplies.h"
#include "gen2/protocol/ReadLimits.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

#include <algorithm>

namespace torvex2 {

namespace {
constexpr int kWritingTextId = 3805;
constexpr int kReadingTextId = 3806;

// Guards XferBlock before it is used as an index into the point table: 0 to kPointCount - 1 pass.
bool PointInRange(int point) {
    return point >= 0 && point < kPointCount;
}
} // namespace

// The words are filed under XferBlock, the point last asked for. The reply handed in here carries
// no point number of its own, so XferBlock may move on only after a reply has been stored.
ReplyVerdict TransferReplies::OnTableReadReply(const PointReplyWords& words) {
    TransferState& transfer = module_.Transfer;
    // A reply that no point read of ours asked for changes nothing.
    if (transfer.XferMode == 0 || !transfer.XferReading || !PointInRange(transfer.XferBlock))
        return ReplyVerdict::Taken;
    const int point = transfer.XferBlock;
    // This comes before the copy: when a value is not admitted, the table and XferBlock stay as
    // they are, and AskedAgain makes the link send the request for the same point once more.
    if (!valuesOutsideLimits_.Admit(PointReads(point, words, texts_))) return ReplyVerdict::AskedAgain;
    Tbl_Writ& editor = *windows_.tblWrit;
    std::copy(
        words.begin(), words.end(),
        PointWords(module_.Points).subspan(std::size_t(PointWordIndex(point, 0)), kWordsPerPoint).begin());

    // The last point is tested before the abort flag, so an abort that arrives during the last
    // point still ends as a whole read.
    if (point == transfer.XferLastBlock) {
        // The mode decides which pages count as loaded: kXferAllPoints marks them all,
        // kXferFirstPage + 2 marks only PageLoaded[2], and a mode outside the page range marks
        // none.
        editor.ReadWhole(FirstPointOfTransfer(), point);
        if (transfer.XferMode == kXferAllPoints)
            module_.Points.PageLoaded.fill(true);
        else if (transfer.XferMode >= kXferFirstPage && transfer.XferMode < kXferFirstPage + kPointPageCount)
            module_.Points.PageLoaded[std::size_t(transfer.XferMode - kXferFirstPage)] = true;
        EndTransfer(TransferEnd::Done);
        editor.CmdRW[3]->setEnabled(true);
        if (editor.CmdRwEnable()) {
            // The bit is added with |= because the parameter read keeps its own bit, 0x02, in the
            // same field.
            transfer.ReadOkFlags |= 0x01;
            editor.CmdRW[1]->setEnabled(true);
        }
    } else if (transfer.XferAbort) {
        transfer.XferBlock = point + 1; // the first point not read
        EndTransfer(TransferEnd::Aborted);
    } else {
        // XferBlock moves on before the command is built, as the builder is given nothing but the
        // module. After point 4 it is 5, the progress text ends in 5, and point 5 is asked for.
        transfer.XferBlock = point + 1;
        editor.ProgressWindow().Label1->setText(Text(kReadingTextId) + QString::number(transfer.XferBlock));
        PostStep(BuildTableReadCommand(module_));
    }
    return ReplyVerdict::Taken;
}

// A reply is the drive's answer to the write of XferBlock, so it frames the following point. One
// that comes with no transfer running, or during a read, changes nothing.
void TransferReplies::OnTableWriteReply() {
    TransferState& transfer = module_.Transfer;
    if (transfer.XferMode == 0 || transfer.XferReading || !PointInRange(transfer.XferBlock)) return;
    const int point = transfer.XferBlock;
    // An abort takes effect here, between two points: the point on the line is answered first and
    // no further one is sent.
    if (point == transfer.XferLastBlock || transfer.XferAbort) {
        EndTransfer(TransferEnd::Done);
        return;
    }
    transfer.XferBlock = point + 1;
    windows_.tblWrit->ProgressWindow().Label1->setText(Text(kWritingTextId) +
                                                       QString::number(transfer.XferBlock));
    PostStep(BuildTableWriteCommand(module_));
}

} // namespace torvex2
