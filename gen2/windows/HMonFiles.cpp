// The waveform monitor's files: the wave file of the current capture with its settings, and the
// hidden CSV export.
#include "gen2/protocol/PrmCsvExport.h"
#include "gen2/protocol/WaveFile.h"
#include "gen2/windows/HMon.h"
#include "gen2/windows/WaveDrawing.h"
#include "gen2/windows/WindowHelpers.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace torvex2 {

namespace {

const QString kWaveFilter = QStringLiteral("Wave File (*.wva)|*.wva");
const QString kCsvFilter = QStringLiteral("CSV Wave (*.csv)|*.csv");
constexpr int kFileNotFoundId = 4005;
constexpr int kFileNotFoundTitleId = 4006;
constexpr int kNotWaveFileId = 4110;
constexpr int kSaveFailedId = 4190;

} // namespace

void HMon::CmdFile_Click(int index) {
    if (index == 0)
        OpenWaveFile();
    else
        SaveWaveFile();
}

void HMon::CmdFile_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    const auto allThree = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (index != 1 || button != Qt::RightButton || shift != allThree) return;
    ExportCsv();
}

void HMon::SaveWaveFile() {
    const auto path = ChooseFile(true, kWaveFilter);
    if (!path) return;
    const QByteArray bytes =
        EncodeWaveFile(wave_, CmbTrig->currentIndex(), CmbEdje->currentIndex(), CmbStatus->currentIndex());
    if (!platform::ReplaceFileContents(*path, bytes)) ShowFileError(*path, kSaveFailedId);
}

void HMon::ExportCsv() {
    const auto chosen = ChooseFile(true, kCsvFilter);
    if (!chosen) return;
    const QString path = PrmCsvPath(*chosen);
    if (!platform::ReplaceFileContents(path, WaveCsvContent(wave_))) ShowFileError(path, kSaveFailedId);
}

void HMon::OpenWaveFile() {
    for (;;) {
        const auto path = ChooseFile(false, kWaveFilter);
        if (!path) return;
        QFile file(*path);
        if (!file.exists()) {
            platform::MsgBox(services_, Text(kFileNotFoundId), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation, Text(kFileNotFoundTitleId));
            return;
        }
        if (!file.open(QIODevice::ReadOnly)) return;
        // One byte more than a wave file tells a longer file from a wave file.
        const QByteArray bytes = file.read(kWaveFileSize + 1);
        if (file.error() != QFileDevice::NoError) return;
        file.close();
        // The whole file is checked before anything changes: a refused file leaves the
        // captures and the settings as they were.
        const auto content = DecodeWaveFile(bytes);
        if (!content) {
            ShowFileError(*path, kNotWaveFileId);
            continue;
        }
        ShiftCaptureHistory(wave_, 1);
        for (std::size_t s = 0; s < std::size_t(WaveCapture::kUsedSamples); ++s) {
            wave_.StatusSamples[1][s] = content->status[s];
            wave_.WaveSamples[1][s] = {content->channel[0][s], content->channel[1][s]};
        }
        const WaveSelections& sel = content->selections;
        RaiseSelection(CmbTrig, sel.triggerSource);
        RaiseSelection(CmbEdje, sel.edge);
        wave_.TrgPosition = sel.trgPosition;
        wave_.ZeroPos = sel.zeroPos;
        RaiseSelection(CmbStatus, sel.status);
        ShowZeroMarker(0);
        ShowZeroMarker(1);
        ApplySources(sel.source);
        ApplyScales(sel.timeScale, sel.scale);
        DrawStatusTrace();
        ShowTriggerMarker();
        return;
    }
}

// Each selection raises the data-kind handler, which rebuilds the channel's scale list.
void HMon::ApplySources(const std::array<int, 2>& sources) {
    for (int ch = 0; ch < 2; ++ch)
        RaiseSelection(CmbSrc[ch], sources[std::size_t(ch)]);
}

// Each selection raises the scale handler, which stores the code and redraws the channel.
void HMon::ApplyScales(int timeScale, const std::array<int, 2>& scales) {
    for (int ch = 0; ch < 2; ++ch)
        RaiseSelection(CmbScale[ch], scales[std::size_t(ch)]);
    RaiseSelection(CmbScale[2], timeScale);
}

std::optional<QString> HMon::ChooseFile(bool save, const QString& filter) {
    platform::FileDialogRequest request;
    request.filter = filter;
    request.initialDir = folder_;
    request.overwritePrompt = true; // the flags every file dialog of the program carries
    auto path = save ? services_.fileDialogs->ShowSave(request) : services_.fileDialogs->ShowOpen(request);
    if (!path || path->isEmpty()) return std::nullopt;
    folder_ = QFileInfo(*path).absolutePath();
    return path;
}

void HMon::ShowFileError(const QString& path, int textId) {
    platform::MsgBox(services_, path + u'\r' + Text(textId), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, kFileErrorTitle);
}

} // namespace torvex2
