#pragma once

#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/StringTable.h"

namespace torvex2 {

// The replies of the paged parameter and point-table transfers. The dispatcher calls one method
// per reply name; each runs after the reply has been parsed into module.Reply and before the
// scheduler chooses the next request, so a request framed here goes out next.
class TransferReplies {
public:
    TransferReplies(Module& module, Windows& windows, const platform::StringTable& texts)
        : module_(module), windows_(windows), texts_(texts) {}

    void OnParamReadReply();  // "R"
    void OnParamWriteReply(); // "W"
    void OnFlashReply();      // "FLASH"
    void OnTableReadReply();  // "TBLR2"
    void OnTableWriteReply(); // "TBLW2"

    // A point-table transfer ended by the user's Cancel (driver error, a reply of another kind or
    // time-out), by a request dropped for the identification, by a vanished port or by going
    // off-line: the transfer ends, a read shows what it has read so far and the progress window
    // goes away.
    void HideProgressWindow();

private:
    void EndPointTransfer();
    QString Text(int id) const { return texts_.Text(module_.LanguageBase + id); }

    Module& module_;
    Windows& windows_;
    const platform::StringTable& texts_;
};

} // namespace torvex2
