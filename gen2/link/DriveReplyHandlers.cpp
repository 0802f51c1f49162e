/*
 * Turns the drive's identification and status replies into module state and window contents. The
 * identification reply brings the ROM version, which selects the terminal texts and the step and
 * source controls on offer, and then marks the drive identified. A status reply stores its word
 * first, then refreshes rows and lamps only if it differs from the last one shown.
 */
#include "gen2/link/DriveReplyHandlers.h"

#include "gen2/link/TitleBar.h"
#include "gen2/protocol/DriveReplies.h"
#include "gen2/windows/CommComm.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/IOMon.h"
#include "gen2/windows/Mon2.h"

namespace torvex2 {

void DriveReplyHandlers::OnConditionReply(const ConditionReply& reply) {
    TitleBar& titleBar = *windows_.titleBar;
    module_.Drive.RomVersion = reply.romVersion;
    const std::int32_t rom = module_.Drive.RomVersion;
    titleBar.LblROMV->setText(RomVersionText(rom));
    titleBar.LblMSEL->setText(MotorModelText(reply.motorModel));

    IOMon& ioMon = *windows_.ioMon;
    // Inputs fill the labels from 0 and outputs those from 12, so output 2 goes to label 14.
    constexpr int kFirstOutputLabel = 12;
    for (int k = 0; k < kTerminalFunctions; ++k) {
        ioMon.LblIO.at(k)->setText(InputFunctionText(reply.inputs[std::size_t(k)], rom));
        ioMon.LblIO.at(kFirstOutputLabel + k)
            ->setText(OutputFunctionText(reply.outputs[std::size_t(k)], rom));
    }

    // Drives from ROM 2.22 on feed in steps; older ones start steps by number.
    const bool stepFeed = rom >= 222;
    CommComm& commComm = *windows_.commComm;
    for (int i = 0; i < 4; ++i)
        commComm.CmdSTPON[i]->setVisible(!stepFeed);
    for (QPushButton* step : commComm.CmdSTEP)
        step->setVisible(stepFeed);

    // Older drives sample fixed sources: speed on CH1 and effective torque on CH2.
    HMon& hmon = *windows_.hmon;
    if (!stepFeed) {
        hmon.CmbSrc[0]->setCurrentIndex(0);
        hmon.CmbSrc[1]->setCurrentIndex(3);
    }
    // Locked on older drives once the fixed sources are selected; from ROM 222 on the current
    // selection is left as it stands.
    for (QComboBox* source : hmon.CmbSrc)
        source->setEnabled(stepFeed);

    module_.Drive.Identified = true;
}

void DriveReplyHandlers::OnStatusReply(const StatusReply& reply) {
    // Stored before the comparison below: Link::SupervisorTick zeroes the word on a time-out, and
    // an identical reply afterwards must still restore it. SetStatusLabel also reads it from here.
    module_.Link.StatusWord = reply.statusWord;
    // The drive repeats the same status while it stands: the rows and lamps already show it.
    if (shownStatus_ == reply) return;
    shownStatus_ = reply;
    // Row {0, 23} tests mask 0x00800000 for label 0; the unsigned 1U keeps the shift to bit 31
    // well defined.
    for (const StatusRow& row : kStatusRows)
        SetStatusLabel(row.label, 1U << row.bit);

    CommComm& commComm = *windows_.commComm;
    const SignalLamps lamps = DecodeSignalLamps(reply.signalWord2, reply.signalWord3);
    lamps.on.ForEachDecided(
        [&](int index, bool lit) { CommComm::SetLampLit(*commComm.LblON.at(index), lit); });
    lamps.off.ForEachDecided(
        [&](int index, bool lit) { CommComm::SetLampLit(*commComm.LblOFF.at(index), lit); });
}

void DriveReplyHandlers::SetStatusLabel(int index, std::uint32_t mask) {
    const bool on = (std::uint32_t(module_.Link.StatusWord) & mask) != 0;
    QLabel& label = *windows_.mon2->LblSS[std::size_t(index)];
    const bool shownOn = label.text() != QLatin1String(": OFF");
    if (on != shownOn) label.setText(on ? QStringLiteral(": ON") : QStringLiteral(": OFF"));
}

} // namespace torvex2
