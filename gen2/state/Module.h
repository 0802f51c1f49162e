#pragma once

#include "gen2/protocol/ModuleRecords.h"

namespace torvex2 {

// The shared state of Torvex2: every window reads and writes it through a reference.
struct Module {
    CommandMailbox Mailbox;
    ReplyBuffer Reply;
    LinkState Link;
    DriveInfo Drive;
    PortSettings Port;
    TransferState Transfer;
    PointBuffer Points;
    PrmPresets Presets;
    WaveCapture Wave;
    int LanguageBase = 0; // 0 Japanese, 10000 English
    int UserParamCount = 0;
};

} // namespace torvex2
