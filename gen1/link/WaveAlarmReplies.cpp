/*
 * Carries out the driver's replies about waveform capture and alarms, and its refusals of
 * commands. The capture handlers share wave.CaptureState: waiting, then triggered, then idle again
 * through EndWaveCapture, which the data, cancel and refusal paths all use. CaptureDataLost runs
 * beside them and uses the same state and the size of the receive buffer to notice a capture that
 * has gone silent. Handlers that finish an exchange enable the controls again, then mostly post
 * the next request: a monitor poll, or an alarm fetch after a reset or clear.
 */
#include "gen1/link/WaveAlarmReplies.h"

#include "gen1/link/Exchange.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/protocol/DriverErrors.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/WaveDrawing.h"
#include "gen1/windows/WindowCommand.h"
#include "platform/WinUnits.h"

#include <cmath>

namespace torvex106 {

namespace {

constexpr std::uint32_t kAlarmPresent = 0xFF;
constexpr std::uint32_t kInactiveTitleBar = 0x80000003;
// The record spans ten divisions of the time scale.
constexpr int kRecordDivisions = 10;
constexpr int kDataSilenceMs = 2000;

// The capture picture while the capture runs: its status text, the settings locked.
void ShowCaptureStatus(Context& context, int textNumber) {
    HMon& monitor = *context.forms.hMon;
    monitor.LblJap->setText(context.Text(textNumber));
    monitor.LblEng->clear();
    monitor.LblT->clear();
    monitor.PictYomitorichu->show();
    monitor.CmdCancel->setFocus();
    monitor.PictEnable->setEnabled(false);
}

} // namespace

void OnWaveTriggerWait(Context& context) {
    ShowCaptureStatus(context, 1338);
    // A capture given up while its data arrived left Cancel disabled.
    context.forms.hMon->CmdCancel->setEnabled(true);
    SetAllEnabled(context.forms.numMonitor->LabelRtMon, false);
    context.module.wave.CaptureState = CaptureTriggerWaiting;
    context.module.wave.StartPosted = false;
    DisableTransferStarts(context);
}

void OnWaveTriggered(Context& context) {
    ShowCaptureStatus(context, 1339);
    context.module.wave.CaptureState = CaptureTriggered;
    SystemBar& bar = *context.forms.systemBar;
    bar.Line.DropBytesBehindFrame();
    bar.Line.EndRtsWindow();
}

// Copies the record into slot 0 of the wave and logic buffers, so both arrays in the reply must
// hold at least kSamples entries.
void ParseWaveData(Context& context, const WaveDataReply& data) {
    WaveMonCapture& wave = context.module.wave;
    for (int i = 0; i < WaveMonCapture::kSamples; ++i) {
        wave.WaveData[0][i] = data.samples[i];
        wave.LogicData[0][i] = data.logic[i];
    }
    // Returns the capture to idle and hides the status picture before the new traces are drawn.
    EndWaveCapture(context);
    ShiftCaptureBuffer(wave, 1);
    ShiftCaptureBuffer(wave, 0);
    HMon& monitor = *context.forms.hMon;
    monitor.DrawAnalogTrace(0);
    monitor.DrawAnalogTrace(1);
    monitor.DrawLogicTrace();
    SetControlsEnabled(context, true);
    PostMonitorPoll(context);
}

void OnWaveQuit(Context& context) {
    EndWaveCapture(context);
    SetControlsEnabled(context, true);
    PostMonitorPoll(context);
}

void EndWaveCapture(Context& context) {
    HMon& monitor = *context.forms.hMon;
    context.module.wave.CaptureState = CaptureIdle;
    context.module.wave.StartPosted = false;
    context.module.wave.StalledTicks = 0;
    monitor.CmdCancel->setEnabled(true);
    monitor.PictYomitorichu->hide();
    monitor.PictEnable->setEnabled(true);
    // The real-time switch was locked while the capture ran.
    SetAllEnabled(context.forms.numMonitor->LabelRtMon, true);
}

bool CaptureDataLost(Context& context, int tickIntervalMs) {
    WaveMonCapture& wave = context.module.wave;
    const qsizetype received = context.module.reply.RxBuffer.size();
    // Waiting for a trigger may last as long as it likes, so silence counts only once the trigger
    // has fired.
    if (wave.CaptureState != CaptureTriggered && wave.CaptureState != CaptureReceiving) {
        wave.StalledTicks = 0;
        return false;
    }
    // A change of size in either direction counts as life and restarts the count.
    if (received != wave.WatchedRxSize) {
        wave.WatchedRxSize = received;
        wave.StalledTicks = 0;
        return false;
    }
    // After the trigger the rest of the record may still be running, so its whole length is added.
    // At 10 ms per division that gives 2000 + 10 * 10 = 2100 ms; with 100 ms ticks the 22nd silent
    // tick reports the loss.
    const int waitMs =
        kDataSilenceMs +
        (wave.CaptureState == CaptureTriggered ? kRecordDivisions * context.forms.hMon->TimeScaleMs() : 0);
    // An interval of 0 counts as 1 ms, so the silence still adds up.
    if (++wave.StalledTicks * std::max(tickIntervalMs, 1) <= waitMs) return false;
    // Starting again from zero means a further full wait must pass before the loss is reported
    // again.
    wave.StalledTicks = 0;
    return true;
}

void ParseAlarmData(Context& context, const AlarmDataReply& reply) {
    AlarmMon& window = *context.forms.alarmMon;
    // Bit i belongs to label i: presentBits 0x05 marks labels 0 and 2 and gives the other six the
    // inactive colour.
    for (int i = 0; i < 8; ++i)
        SetBackColor(window.LabelNowAlarm[i],
                     platform::WinColor((reply.presentBits >> i) & 1 ? kAlarmPresent : kInactiveTitleBar));
    context.module.AlarmHistoryCodes = reply.history;
    window.ShowAlarmHistory();
    SetControlsEnabled(context, true);
}

void OnAlarmReset(Context& context) {
    SetControlsEnabled(context, true);
    // The acknowledgement carries no alarm state, so the list is fetched anew and ParseAlarmData
    // shows the result.
    PostRequest(context, platform::RequestKind::AlarmFetch, AxisCommand(context, QStringLiteral("AD")), true);
}

void OnAlarmHistoryCleared(Context& context) {
    OnAlarmReset(context);
}

void ShowDriverError(Context& context, const QString& frame) {
    Module& m = context.module;
    SystemBar& bar = *context.forms.systemBar;
    const RefusalCircumstances at{m.link.Linked, m.settings.RtMon, context.exchange.LastCommand(),
                                  m.link.StatusWord};
    // The error code is the fourth character of the frame; a shorter frame yields an empty code.
    const QString text = DriverErrorText(frame.mid(3, 1), at, [&](int n) { return context.Text(n); });
    // Read before EndTableTransfers ends the transfer, as the notice below depends on it.
    const bool parameterWriteEnds = m.PrmXfer.Busy && m.PrmXfer.Kind == TransferKind::Write;
    // Stays in scope until the function returns, so the hold spans the message box and the
    // clean-up after it.
    const platform::RetryPause::Hold hold(bar.RetryHold);
    platform::MsgBox(context.services, text, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                     context.Text(1799));
    // The parameters written before the refusal take effect all the same.
    if (parameterWriteEnds) ShowRestartNotice(context);
    EndTableTransfers(context);
    if (m.wave.Runs()) EndWaveCapture(context);
    SetControlsEnabled(context, true);
    PostMonitorPoll(context);
}

} // namespace torvex106
