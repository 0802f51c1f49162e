#pragma once

#include "gen2/protocol/Framing.h"
#include "gen2/state/Module.h"
#include "gen2/windows/ToolWindow.h"
#include "gen2/windows/WavePicture.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

namespace torvex2 {

// The waveform monitor: the capture settings that its poll carries, the trigger marker and zero
// arrows, run and cancel, the drawn traces and the wave files. It never transmits; the link polls
// with its settings while it is the current window and hands it the blocks of a capture.
class HMon final : public ToolWindow {
    Q_OBJECT
public:
    HMon(Module& module, const platform::Services& services, const platform::StringTable& texts,
         QWidget* parent = nullptr);

    // Puts the string-table texts of the window, its lists and tool tips in place (language base
    // of the module) and selects the start data kinds. Runs once at start-up.
    void ApplyLanguageTexts();

    // The settings of the trigger request, as the lists and the capture state stand.
    TriggerSettings CurrentTriggerSettings() const;

    // The capture as the "T" replies bring it: the first block, every block, the last one.
    void ShowTriggered();
    void ShowBlockArrived();
    void CaptureComplete();
    // The capture requested ends without a new trace (cancelled, or a block lost or damaged): the
    // capture shown stays and the settings can be changed again.
    void EndCapture();

    void DrawChannelTrace(int ch);
    void DrawStatusTrace();

    // Handlers, public so that tests drive them as the user would.
    void CmbSrc_Click(int index);
    void CmbScale_Click(int index);
    void CmbEdje_Click();
    void ImgEdje_Click();
    void CmbStatus_Click();
    void CmbWave_Click();
    void ImgWave_Click();
    void CmdRun_Click();
    void CmdCancel_Click();
    void CmdFile_Click(int index);
    void CmdFile_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    // Positions in twips relative to the control, as the mouse events report them.
    void LblCursor1_MouseDown(int x);
    void LblTrgView_MouseMove(Qt::MouseButtons button, int x);
    void LblTrgView_MouseUp(Qt::MouseButton button);
    void TxtDummy1_GotFocus();
    void TxtDummy1_KeyDown(int keyCode);
    void TxtDummy1_LostFocus();
    void LblCursor2_MouseDown(int index, int y);
    void LblZero_MouseMove(int index, Qt::MouseButtons button, int y);
    void LblZero_MouseUp(int index, Qt::MouseButton button);
    void Picture1_GotFocus(int index);
    void Picture1_KeyDown(int index, int keyCode);
    void Picture1_LostFocus(int index);

    // Where the marker and the arrows stand, in twips relative to the window.
    int TrgViewLeft() const { return trgViewLeft_; }
    int ZeroArrowTop(int index) const { return zeroTop_[std::size_t(index)]; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* CmbTrig = nullptr;
    QComboBox* CmbStatus = nullptr;
    QComboBox* CmbEdje = nullptr;
    QComboBox* CmbWave = nullptr;
    WaveIcon* ImgEdje = nullptr;
    WaveIcon* ImgWave = nullptr;
    std::array<QComboBox*, 3> CmbScale{};
    std::array<QComboBox*, 2> CmbSrc{};
    std::array<QLabel*, 3> LblScale{};
    std::array<QLabel*, 2> LblSrc{};
    QGroupBox* FrameCh1 = nullptr;
    QGroupBox* FrameCh2 = nullptr;
    QGroupBox* FrameHzn = nullptr;
    QPushButton* CmdRun = nullptr;
    QPushButton* CmdCancel = nullptr;
    std::array<QPushButton*, 2> CmdFile{};
    QWidget* PictEnable = nullptr;
    QFrame* PictYomitorichu = nullptr;
    QLabel* LblJap = nullptr;
    QLabel* LblEng = nullptr;
    QLabel* LblT = nullptr;
    std::array<WavePicture*, 3> Picture1{};
    QLabel* LblCursor1 = nullptr;
    QLabel* LblTrgView = nullptr;
    QLineEdit* TxtDummy1 = nullptr;
    std::array<QLabel*, 2> LblCursor2{};
    std::array<QLabel*, 2> LblZero{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString Text(int id) const;
    QWidget* BuildScope();
    QWidget* BuildSettings();
    void BuildCapturePanel();
    void ConnectHandlers();
    void Form_Load();
    void UpdateScaleList(int ch);
    void ShowTriggerMarker();
    void ShowZeroMarker(int ch);
    void ApplySources(const std::array<int, 2>& sources);
    void ApplyScales(int timeScale, const std::array<int, 2>& scales);
    // Selecting an entry raises the list's selection handler, even when it was already selected.
    static void RaiseSelection(QComboBox* list, int index);
    void OpenWaveFile();
    void SaveWaveFile();
    void ExportCsv();
    std::optional<QString> ChooseFile(bool save, const QString& filter);
    void ShowFileError(const QString& path, int textId);
    void SetStripOpaque(QLabel* strip, bool opaque);

    Module& module_;
    WaveCapture& wave_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    QString folder_;
    int trgViewLeft_ = 0;
    std::array<int, 2> zeroTop_{};
};

} // namespace torvex2
