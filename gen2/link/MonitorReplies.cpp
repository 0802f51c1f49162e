#include "gen2/link/MonitorReplies.h"

#include "gen2/link/Link.h"
#include "gen2/protocol/WaveBlock.h"
#include "gen2/windows/HMon.h"

namespace torvex2 {

namespace {

constexpr int kIncompleteCaptureText = 4191;
constexpr int kErrorTitle = 3807;

} // namespace

// The alarm, monitor-value, I/O and monitor-item replies are handled in MonitorValueReplies.cpp.

// One block of a capture; the last one completes it. The drive sends each block once, so a block
// lost or damaged on the line spoils the capture for good: it ends at once rather than draw or
// offer for saving samples that belong to no capture.
void MonitorReplies::OnWaveBlockReply(const WaveReply& reply) {
    if (std::holds_alternative<NoWaveData>(reply)) return;
    WaveCapture& wave = module_.Wave;
    const auto* block = std::get_if<WaveBlock>(&reply);
    if (!block) {
        if (wave.CaptureRun != 0) EndIncompleteCapture();
        return;
    }
    HMon& hmon = *windows_.hmon;
    if (block->number == 1) {
        wave.BlocksReceived = 0;
        hmon.ShowTriggered();
    }
    hmon.ShowBlockArrived();
    StoreWaveBlock(wave, *block);
    if (!BlocksReceivedUpTo(wave, block->number)) {
        if (wave.CaptureRun != 0) EndIncompleteCapture();
        return;
    }
    if (block->number == kWaveBlocks) hmon.CaptureComplete();
}

void MonitorReplies::EndIncompleteCapture() {
    windows_.hmon->EndCapture();
    module_.Wave.BlocksReceived = 0;
    const int base = module_.LanguageBase;
    windows_.link->ShowLinkBox(texts_.Text(base + kIncompleteCaptureText), platform::MsgButtons::Ok,
                               platform::MsgIcon::Exclamation, texts_.Text(base + kErrorTitle));
}

} // namespace torvex2
