#include "gen1/windows/ControlRules.h"

#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "platform/WinUnits.h"

namespace torvex106 {

namespace {

void SetTableCommands(const TableCommands& command, bool flag, bool loaded) {
    SetEnabled(command[1], flag);
    SetEnabled(command[3], flag);
    SetEnabled(command[0], LoadedGatedEnabled(flag, loaded));
    SetEnabled(command[2], LoadedGatedEnabled(flag, loaded));
}

// The table windows' value boxes, some 530 of them, are enabled and disabled together, here and
// nowhere else, so the first one tells what all of them hold. Every reply of the drive enables the
// controls: visiting each box on every poll cost more than the rest of the poll.
void SetValueBoxesEnabled(const Forms& f, bool flag) {
    if (f.prmTbl->TxtPrm[0]->testAttribute(Qt::WA_ForceDisabled) != flag) return;
    SetAllEnabled(f.prmTbl->TxtPrm, flag);
    SetAllEnabled(f.sprmTbl->TxtPrm, flag);
    for (int p = 0; p < kPointCount; ++p)
        SetAllEnabled(f.pointTbl->Row(p), flag);
    SetAllEnabled(f.comTbl->TextCom, flag);
}

} // namespace

void SetControlsEnabled(Context& context, bool flag) {
    const Forms& f = context.forms;
    const Module& m = context.module;
    SetEnabled(f.comConsole->CommandSend, flag);
    for (int i = 0; i < ComConsole::kFirstVersionGatedButton; ++i)
        SetEnabled(f.comConsole->CmdButton[i], flag);
    SetValueBoxesEnabled(f, flag);
    SetAllEnabled(f.alarmMon->CommandALM, flag);
    const bool gated = VersionGatedEnabled(flag, m.link.RomVersion);
    SetEnabled(f.numMonitor->CmdTrqPeakReset, gated);
    for (int i = ComConsole::kFirstVersionGatedButton; i < ComConsole::kButtonCount; ++i)
        SetEnabled(f.comConsole->CmdButton[i], gated);
    SetEnabled(f.hMon->CmdRun, flag);
    SetAllEnabled(f.hMon->CmdFile, flag);
    SetTableCommands(f.prmTbl->Command, flag, m.PrmXfer.Loaded);
    SetTableCommands(f.pointTbl->Command, flag, m.PtblXfer.Loaded);
    SetTableCommands(f.comTbl->Command, flag, m.ComXfer.Loaded);
    if (m.wave.Runs()) DisableTransferStarts(context);
}

void DisableTransferStarts(Context& context) {
    const Forms& f = context.forms;
    for (const TableCommands* command : {&f.prmTbl->Command, &f.pointTbl->Command, &f.comTbl->Command}) {
        SetEnabled((*command)[2], false);
        SetEnabled((*command)[3], false);
    }
    // On-line, reading a parameter file reads the driver's values first, to compare them.
    SetEnabled(f.prmTbl->Command[1], false);
}

void DisableDriveActions(Context& context) {
    const Forms& f = context.forms;
    for (const TableCommands* command : {&f.prmTbl->Command, &f.pointTbl->Command, &f.comTbl->Command}) {
        (*command)[2]->setEnabled(false);
        (*command)[3]->setEnabled(false);
    }
    SetAllEnabled(f.alarmMon->CommandALM, false);
    f.hMon->CmdRun->setEnabled(false);
    f.numMonitor->CmdTrqPeakReset->setEnabled(false);
    SetBackColor(f.numMonitor->LabelRtMon[0], platform::WinColor(0xC0C0C0));
    SetBackColor(f.numMonitor->LabelRtMon[1], platform::WinColor(0x8080FF));
    // A capture that runs ends whole, as its cancel ends it: the wave monitor's settings and the
    // real-time switch were locked for it.
    context.calls.endWaveCapture();
}

void DisableAllControls(Context& context) {
    context.forms.comConsole->CommandSend->setEnabled(false);
    SetAllEnabled(context.forms.comConsole->CmdButton, false);
    DisableDriveActions(context);
}

} // namespace torvex106
