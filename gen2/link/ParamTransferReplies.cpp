// The parameter half of the paged transfers: the replies to "R;0b" and "W;0b;..." frame the next
// block until the last one (or the "FLASH" after the service block) ends the transfer.
#include "gen2/link/TransferReplies.h"
#include "gen2/protocol/PrmValues.h"
#include "gen2/protocol/ReadLimits.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/Prm_Writ.h"

namespace torvex2 {

ReplyVerdict TransferReplies::OnParamReadReply() {
    TransferState& transfer = module_.Transfer;
    // A reply that no read of ours asked for must not start one.
    if (transfer.ParamXfer != TransferState::kParamRead) return ReplyVerdict::Taken;
    const int block = transfer.XferBlock;
    if (block < 0 || block > 2) return ReplyVerdict::Taken;
    // Only the fields this reply brought, each whole: a cut reply must not borrow values from an
    // older one, and a damaged one must not count.
    const auto fields = WholeFields(module_.Reply);
    const auto texts = fields ? DecodeParamReadBlock(block, *fields) : std::nullopt;
    if (!texts) return ReplyVerdict::Refused;
    if (!valuesOutsideLimits_.Admit(ParamBlockReads(block, *fields, texts_))) return ReplyVerdict::AskedAgain;
    Prm_Writ& editor = *windows_.prmWrit;
    editor.ShowReadBlock(block, *texts);
    if (block < 2) {
        transfer.XferBlock = block + 1;
        PostStep(BuildParamReadCommand(module_));
        return ReplyVerdict::Taken;
    }
    transfer.XferBlock = 0;
    transfer.ReadOkFlags |= 0x02;
    editor.ShowReadWhole(true);
    EndTransfer(TransferEnd::Done);
    return ReplyVerdict::Taken;
}

void TransferReplies::OnParamWriteReply() {
    TransferState& transfer = module_.Transfer;
    if (transfer.ParamXfer != TransferState::kParamWrite) return;
    Prm_Writ& editor = *windows_.prmWrit;
    if (transfer.XferBlock == 0) {
        transfer.XferBlock = 1;
        PostStep(BuildParamWriteCommand(module_, editor.ParamFields()));
    } else if (transfer.XferBlock == 2) {
        // The service block is written: the driver keeps everything in its EEPROM from now on. The
        // write ends when the driver confirms that, so a refused save asks Retry/Cancel too.
        transfer.XferBlock = 0;
        transfer.ParamXfer = TransferState::kParamFlash;
        PostStep(BuildFlashCommand(module_));
    } else if (windows_.serviceMode()) {
        transfer.XferBlock = 2;
        PostStep(BuildParamWriteCommand(module_, editor.ParamFields()));
    } else {
        EndTransfer(TransferEnd::Done);
    }
}

void TransferReplies::OnIdentified() {
    TransferState& transfer = module_.Transfer;
    if (!transfer.WriteAfterCnd) return;
    transfer.WriteAfterCnd = false;
    if (!windows_.prmWrit->PrmWriteStart()) EndTransfer(TransferEnd::Cancelled);
}

void TransferReplies::OnFlashReply() {
    // The point editor's own FLASH has nothing to end.
    if (module_.Transfer.ParamXfer == TransferState::kParamFlash) EndTransfer(TransferEnd::Done);
}

} // namespace torvex2
