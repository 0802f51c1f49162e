#pragma once

#include "gen2/protocol/PointReply.h"
#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/StringTable.h"
#include "platform/ValuesOutsideLimits.h"

namespace torvex2 {

// How a parameter or point transfer ends.
enum class TransferEnd {
    Done,       // its last step was answered
    Cancelled,  // the user gave up (a failure box, a caution before a waiting write): both editors
                // take their idle state again
    CutOff,     // its request will never be answered (the port went, off-line): what runs ends; a
                // write waiting for the identification has lost nothing
    Redirected, // the link turns to a drive afresh (another axis, the port opened again from the
                // settings): what runs ends, and so does a write waiting for the identification, as
                // it was meant for the drive selected before
    Aborted,    // the user closed the progress window: the transfer stopped after the answer in
                // flight
};

// What a handler made of the answer it was given.
enum class ReplyVerdict {
    Taken,      // the exchange is over
    Refused,    // damaged: asked again, as one of the tries of the line
    AskedAgain, // whole, but a value lies outside its item's limits: asked again at once, which is
                // no failed try of the line
};

// The replies of the paged parameter and point-table transfers. The dispatcher calls one method
// per reply name once the reply has been judged an answer to the request in flight; each decodes
// the reply first and commits only what decodes whole, and says what it made of the reply. A
// refused reply stores nothing and posts nothing: the link asks for it again. A read reply that
// decodes whole is asked for again the same way while a value it brings lies outside its item's
// edit range, unless the drive gave that very value for the item in the answer before.
class TransferReplies {
public:
    TransferReplies(Module& module, Windows& windows, const platform::StringTable& texts)
        : module_(module), windows_(windows), texts_(texts) {}

    ReplyVerdict OnParamReadReply();                             // "R"
    void OnParamWriteReply();                                    // "W"
    void OnFlashReply();                                         // "FLASH"
    ReplyVerdict OnTableReadReply(const PointReplyWords& words); // "TBLR2", decoded whole
    void OnTableWriteReply();                                    // "TBLW2"
    // The drive is identified ("CND"): a parameter write that waited for that starts now.
    void OnIdentified();

    // Whether a parameter or point transfer runs (a write waiting for the identification included).
    bool Running() const;
    // Every transfer ends here. A point read shows what it has read so far and the progress
    // window goes away; a read that ends before its last answer leaves its editor marked as not
    // read whole. True when a running transfer ended (not one `end` spares).
    bool EndTransfer(TransferEnd end);
    // How many values outside their edit ranges were asked for again so far.
    int ValuesAskedAgain() const { return valuesOutsideLimits_.AskedAgain(); }

private:
    void EndPointTransfer(TransferEnd end);
    // The first point of the point transfer that runs.
    int FirstPointOfTransfer() const;
    // The transfer's next request; should it be dropped, the link ends the transfer.
    void PostStep(QByteArray frame) {
        windows_.postRequest(platform::RequestKind::Step, std::move(frame), {});
    }
    QString Text(int id) const { return texts_.Text(module_.LanguageBase + id); }

    Module& module_;
    Windows& windows_;
    const platform::StringTable& texts_;
    platform::ValuesOutsideLimits valuesOutsideLimits_;
};

} // namespace torvex2
