// The point-table editor's drive buttons: read or write all points or the shown page, and FLASH.
// The window frames the first request and puts up the progress window; the link's reply handlers
// carry the transfer on point by point and end it.
#include "gen2/state/Requests.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/WindowHelpers.h"

#include <algorithm>

namespace torvex2 {

void Tbl_Writ::CmdRW_Click(int Index) {
    if (module_.Port.OffLine == 1) {
        ShowOfflineMessage(services_, texts_, module_.LanguageBase);
        return;
    }
    TransferState& transfer = module_.Transfer;
    const int page = module_.Points.CurrentPage;
    const bool all = Index == 0 || Index == 1;
    const bool write = Index == 1 || Index == 3;
    if (write) StorePagePoints(page);
    transfer.XferBlock = all ? 0 : FirstPointOfPage(page);
    transfer.XferLastBlock = all ? kPointCount - 1 : FirstPointOfPage(page) + kPointsPerPage - 1;
    transfer.XferMode = all ? kXferAllPoints : kXferFirstPage + page;
    transfer.XferReading = !write;
    transfer.XferAbort = false;
    windows_.postRequest(platform::RequestKind::Step,
                         write ? BuildTableWriteCommand(module_) : BuildTableReadCommand(module_), {});
    ProgressWindow().show();
}

void Tbl_Writ::CmdFlash_Click() {
    if (module_.Port.OffLine == 1) {
        ShowOfflineMessage(services_, texts_, module_.LanguageBase);
        return;
    }
    // Nothing on screen tells a save done, so nothing is to be taken back when it does not go.
    windows_.postRequest(platform::RequestKind::Command, BuildFlashCommand(module_), {});
}

PntRW& Tbl_Writ::ProgressWindow() {
    // Created on first use, in front of the main window so that it keeps the user out of every
    // window while the link drives the transfer.
    if (!progress_) {
        progress_ = new PntRW(texts_, module_.LanguageBase, window());
        progress_->SetOnUserClose([this] { module_.Transfer.XferAbort = true; });
    }
    return *progress_;
}

void Tbl_Writ::HideProgressWindow() {
    if (progress_) progress_->hide();
}

void Tbl_Writ::ReadCutShort(int firstPointNotRead) {
    const auto page = std::size_t(std::clamp(firstPointNotRead, 0, kPointCount - 1) / kPointsPerPage);
    buffer_.PageLoaded[page] = false;
    readInPart_[page] = true;
    module_.Transfer.ReadOkFlags &= ~0x01;
    CmdRW[1]->setEnabled(false);
    CmdRW[3]->setEnabled(buffer_.PageLoaded[std::size_t(buffer_.CurrentPage)]);
    showReadState();
}

void Tbl_Writ::ReadWhole(int first, int last) {
    for (int page = first / kPointsPerPage; page <= last / kPointsPerPage; ++page)
        readInPart_[std::size_t(page)] = false;
    showReadState();
}

void Tbl_Writ::showReadState() {
    const bool whole =
        std::none_of(readInPart_.begin(), readInPart_.end(), [](bool inPart) { return inPart; });
    CmdFile[1]->setEnabled(whole);
    setWindowTitle(text(4003) + (whole ? QString() : text(kReadIncompleteText)));
}

} // namespace torvex2
