#pragma once

#include "platform/MessageBoxes.h"
#include "platform/RequestQueue.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace torvex2 {

// Told when a request posted to the link will not go after all, with the frame as posted.
using RequestDropped = platform::RequestQueue<QByteArray>::Dropped;

class MDItbl;
class TitleBar;
class Link;
class PortInp;
class HMon;
class CommComm;
class IOMon;
class Alarm;
class Prm_Writ;
class Tbl_Writ;
class Mon2;
class Version;
class PassWord;
class frm_LogoCustmize;

// The windows of the program, for the parts that write into other windows' controls. All are
// created at start-up and live until the program ends.
struct Windows {
    MDItbl* mdi = nullptr;
    TitleBar* titleBar = nullptr;
    Link* link = nullptr; // the serial link, whose controls and timers the status bar hosts
    PortInp* portInp = nullptr;
    HMon* hmon = nullptr;
    CommComm* commComm = nullptr;
    IOMon* ioMon = nullptr;
    Alarm* alarm = nullptr;
    Prm_Writ* prmWrit = nullptr;
    Tbl_Writ* tblWrit = nullptr;
    Mon2* mon2 = nullptr;
    Version* version = nullptr;
    PassWord* passWord = nullptr;             // created on first use
    frm_LogoCustmize* logoCustmize = nullptr; // the branding editor

    // What the floors below ask of the main window and the status bar, which are built above
    // them: each fills in its part when it is built.
    QWidget* frame = nullptr;          // the main window, whose caption the status bar keeps
    QMdiArea* mdiArea = nullptr;       // where the status bar finds the tool window to poll
    std::function<bool()> serviceMode; // the check mark of System > PassWord
    // A message box during which the link does not count the user's reading time as a silent drive.
    std::function<platform::MsgAnswer(const QString& text, platform::MsgButtons buttons,
                                      platform::MsgIcon icon, const QString& title)>
        showLinkBox;
    // The user answered a box that held a request up: its reply is due within four ticks.
    std::function<void()> shortenReplyWait;
    // A framed request for the link's one queue, in its turn by its kind; `dropped` (none: no one
    // has anything to show for it) hears when it will not go. A transfer's step that is dropped
    // ends its transfer.
    std::function<void(platform::RequestKind kind, QByteArray frame, RequestDropped dropped)> postRequest;
};

} // namespace torvex2
