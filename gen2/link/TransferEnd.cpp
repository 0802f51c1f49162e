// How parameter and point transfers end: every way out of a transfer goes through EndTransfer.
#include "gen2/link/TransferReplies.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"

namespace torvex2 {

bool TransferReplies::Running() const {
    return module_.Transfer.XferMode != 0 || module_.Transfer.ParamXfer != 0;
}

bool TransferReplies::EndTransfer(TransferEnd end) {
    const TransferState& transfer = module_.Transfer;
    const bool pointTransfer = transfer.XferMode != 0;
    if (pointTransfer) EndPointTransfer(end);
    // Cancel puts the parameter editor back as well, whether a transfer of it ran or not; a cut-off
    // spares a write that waits for the identification, as it has lost nothing.
    const bool spared = end == TransferEnd::CutOff && transfer.WriteAfterCnd;
    const bool paramTransfer = transfer.ParamXfer != 0 && !spared;
    // A read cut short before its first answer has changed nothing.
    const bool paramReadCut = paramTransfer && end != TransferEnd::Done &&
                              transfer.ParamXfer == TransferState::kParamRead && transfer.XferBlock > 0;
    if (paramReadCut) windows_.prmWrit->ReadCutShort();
    if (paramTransfer || end == TransferEnd::Cancelled) windows_.prmWrit->EndParamTransfer();
    return pointTransfer || paramTransfer;
}

int TransferReplies::FirstPointOfTransfer() const {
    const TransferState& transfer = module_.Transfer;
    return transfer.XferMode == kXferAllPoints ? 0 : FirstPointOfPage(transfer.XferMode - kXferFirstPage);
}

void TransferReplies::EndPointTransfer(TransferEnd end) {
    TransferState& transfer = module_.Transfer;
    Tbl_Writ& editor = *windows_.tblWrit;
    // The read buttons are always there to use once a transfer is over.
    editor.CmdRW[0]->setEnabled(true);
    editor.CmdRW[2]->setEnabled(true);
    if (transfer.XferReading) {
        // What was read so far is shown, so that a later page switch cannot store older grid
        // texts over it.
        editor.ShowPointPage();
        // A read cut short before its first answer has changed nothing.
        const bool readInPart =
            transfer.XferBlock > FirstPointOfTransfer() && transfer.XferBlock <= transfer.XferLastBlock;
        if (end != TransferEnd::Done && readInPart) editor.ReadCutShort(transfer.XferBlock);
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
