#pragma once

#include "gen1/state/Module.h"
#include "platform/RequestQueue.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <functional>

namespace platform {
class RetryPause;
}

namespace torvex106 {

class MDIParent;
class SystemBar;
class ComConsole;
class PrmTbl;
class SprmTbl;
class PointTbl;
class ComTbl;
class NumMonitor;
class IOStatus;
class AlarmMon;
class HMon;
class InCOMDialog;
class Version;
class CommSettings;
class OptionDialog;
class Exchange;

// Every window of the program; they live from start-up to the end.
struct Forms {
    MDIParent* mdiParent = nullptr;
    SystemBar* systemBar = nullptr;
    ComConsole* comConsole = nullptr;
    PrmTbl* prmTbl = nullptr;
    SprmTbl* sprmTbl = nullptr;
    PointTbl* pointTbl = nullptr;
    ComTbl* comTbl = nullptr;
    NumMonitor* numMonitor = nullptr;
    IOStatus* ioStatus = nullptr;
    AlarmMon* alarmMon = nullptr;
    HMon* hMon = nullptr;
    InCOMDialog* inComDialog = nullptr;
    Version* version = nullptr;
    CommSettings* commSettings = nullptr;
    OptionDialog* optionDialog = nullptr;
};

// What a floor asks of the floors above it, which it may not call directly: the program fills
// these in as it builds them.
struct UpperFloorCalls {
    // The link's PostRequest: a window's request waits for its turn in the link's one queue and goes
    // out once, in place of a later poll, or, when `soon`, as soon as no answer is awaited; `dropped`
    // is told when it will not go after all. No window sends past it.
    std::function<void(platform::RequestKind kind, const QString& text, bool soon,
                       platform::RequestQueue<QString>::Dropped dropped)>
        post;
    // The link's StartTableTransfer, for the table windows.
    std::function<void(TableTransferState& transfer, TransferKind kind, int index, const QString& command)>
        startTableTransfer;
    platform::RetryPause* retryPause = nullptr; // holds the status strip's retry timer behind a box
    // The main window's CaptionOffLineChange, for the link.
    std::function<void(int language, int offline)> captionOffLineChange;
    // The link's EndWaveCapture, for the control rules that end a running capture.
    std::function<void()> endWaveCapture;
};

// What every window and shared routine works with: the shared state, the other windows, the
// services and the texts.
struct Context {
    Module& module;
    Forms& forms;
    const platform::Services& services;
    const platform::StringTable& texts;
    // What the link waits for (gen1/link/Exchange.h): the link's own, kept by the program.
    Exchange& exchange;
    UpperFloorCalls calls{};

    // The text n in the current language (English n, Japanese n + 1000).
    QString Text(int n) const { return TextIn(module.settings.Language, n); }
    QString TextIn(int language, int n) const { return texts.Text(n + 1000 * language); }
};

} // namespace torvex106
