// The waveform monitor's "Read File" and "Write File".
#include "gen1/protocol/WaveFile.h"
#include "gen1/protocol/WaveGeometry.h"
#include "gen1/windows/HMon.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace torvex106 {

namespace {
// A wave file is about 10 KB; nothing past this is read.
constexpr qint64 kWaveFileReadLimit = 1 << 20;

platform::FileDialogRequest WaveFileDialog(const QString& folder) {
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Wave Data(*.csv)|*.csv|All(*.*)|*.*");
    request.filterIndex = 1;
    request.defaultExt = QStringLiteral("csv");
    request.initialDir = folder;
    return request;
}
} // namespace

void HMon::CmdFile_Click(int index) {
    if (index == 0)
        ReadWaveFile();
    else
        WriteWaveFile();
}

void HMon::WriteWaveFile() {
    platform::FileDialogRequest request = WaveFileDialog(dialogFolder_);
    request.overwritePrompt = true;
    const auto path = context_.services.fileDialogs->ShowSave(request);
    if (!path || path->isEmpty()) return;
    dialogFolder_ = QFileInfo(*path).absolutePath();
    const WaveMonCapture& wave = context_.module.wave;
    const WaveFileSettings settings{CmbTrig->currentIndex(),      CmbLgcSel->currentIndex(),
                                    CmbEdge->currentIndex(),      CmbWave->currentIndex(),
                                    CmbVelScale->currentIndex(),  wave.ZeroLevel[0],
                                    CmbTqScale->currentIndex(),   wave.ZeroLevel[1],
                                    CmbTimeScale->currentIndex(), TriggerPercent(wave.TrgPosition)};
    // A save that fails leaves the old file as it was, and says so.
    if (!platform::ReplaceFileContents(*path, torvex106::WriteWaveFile(settings, wave)))
        ReportFileAccessError();
}

void HMon::ReportFileAccessError() {
    platform::MsgBox(context_.services, context_.Text(1724), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, context_.Text(1725));
}

void HMon::ReadWaveFile() {
    platform::FileDialogRequest request = WaveFileDialog(dialogFolder_);
    request.fileMustExist = true;
    const auto path = context_.services.fileDialogs->ShowOpen(request);
    if (!path || path->isEmpty()) return;
    dialogFolder_ = QFileInfo(*path).absolutePath();
    QFile file(*path);
    // A file that cannot be read, or is damaged past its first line, is reported as a failed save
    // is; the monitor keeps what it shows.
    if (!file.open(QIODevice::ReadOnly)) return ReportFileAccessError();
    const QByteArray bytes = file.read(kWaveFileReadLimit);
    file.close();
    const auto read = torvex106::ReadWaveFile(bytes);
    if (const auto* failure = std::get_if<WaveFileFailure>(&read)) {
        if (*failure == WaveFileFailure::NotAWaveFile)
            platform::MsgBox(context_.services, context_.Text(1700), platform::MsgButtons::Ok,
                             platform::MsgIcon::Critical, context_.Text(1701));
        else
            ReportFileAccessError();
        return;
    }
    ApplyWaveFile(std::get<WaveFileContents>(read));
}

// The file's choices go into the lists as picks would, its levels and percentage as they stand
// (the trigger position within what the monitor sends); the current capture becomes the previous.
void HMon::ApplyWaveFile(const WaveFileContents& contents) {
    const WaveFileSettings& s = contents.settings;
    WaveMonCapture& wave = context_.module.wave;
    CmbTrig->setCurrentIndex(s.Trig);
    CmbLgcSel->setCurrentIndex(s.LgcSel);
    CmbEdge->setCurrentIndex(s.Edge);
    CmbVelScale->setCurrentIndex(s.VelScale);
    wave.ZeroLevel[0] = s.VelZero;
    CmbTqScale->setCurrentIndex(s.TqScale);
    wave.ZeroLevel[1] = s.TqZero;
    CmbTimeScale->setCurrentIndex(s.TimeScale);
    wave.TrgPosition = HoldTriggerPosition(TriggerPositionFromPercent(s.TrigPercent));
    ShiftCaptureBuffer(wave, 1);
    wave.WaveData[1] = contents.samples;
    wave.LogicData[1] = contents.logic;
    ShowTriggerPosition();
    ShowZeroLevel(0);
    ShowZeroLevel(1);
    DrawAnalogTrace(0);
    DrawAnalogTrace(1);
    DrawLogicTrace();
}

} // namespace torvex106
