#pragma once

#include "gen1/state/Context.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/WavePicture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The waveform monitor: the capture settings sent to the driver, the three pictures with the
// trigger marker and the zero arrows, the capture picture with its status texts, the wave file
// and the choices kept in the settings store.
class HMon : public QWidget {
public:
    explicit HMon(Context& context);
    void LanguageSelect(int language);
    // Reads the stored choices into the lists and the capture record.
    void Form_Load();
    // The choices as the settings store keeps them.
    WaveMonSettings StoredChoices() const;
    // Refills the four text lists in `language`, keeping each chosen entry.
    void RefillTextLists(int language);

    // Redraws an analog channel (0 velocity, 1 torque) or the logic signal from the current and
    // previous captures.
    void DrawAnalogTrace(int channel);
    void DrawLogicTrace();
    // The horizontal time scale chosen, in ms per division.
    int TimeScaleMs() const;

    // Event handlers; mouse positions in twips within the control, key codes 13 Enter, 37 to 40
    // the arrows, buttons 1 left, 2 right.
    void CmdRun_Click();
    void CmdCancel_Click();
    void CmdFile_Click(int index);
    void ImgEdge_Click();
    void ImgWave_Click();
    void CmbTrigPos_Click(int index);
    void CmbTrigPos_LostFocus();
    void CmbZero_Click(int channel, int index);
    void CmbZero_LostFocus(int channel);
    void LblCursor1_MouseDown(double x);
    void LblTrgView_MouseMove(int button, double x);
    void LblTrgView_MouseUp(int button);
    void TxtDummy1_GotFocus();
    void TxtDummy1_KeyDown(int keyCode);
    void TxtDummy1_LostFocus();
    void LblCursor2_MouseDown(int index, double y);
    void LblZero_MouseMove(int index, int button, double y);
    void LblZero_MouseUp(int index, int button);
    void Picture1_GotFocus(int index);
    void Picture1_KeyDown(int index, int keyCode);
    void Picture1_LostFocus(int index);

    // Where the trigger marker and the zero arrows stand, in twips of the window.
    double TrgViewLeft() const { return trgViewLeft_; }
    double ZeroTop(int channel) const { return zeroTop_[channel]; }

    std::array<WavePicture*, 3> Picture1{}; // velocity, torque, logic
    QLabel* LblCursor1 = nullptr;                   // the trigger strip
    QLabel* LblTrgView = nullptr;                   // the trigger marker
    QLineEdit* TxtDummy1 = nullptr;                 // takes the keyboard focus for the trigger strip
    std::array<QLabel*, 2> LblCursor2{};    // the zero strips
    std::array<QLabel*, 2> LblZero{};       // the zero arrows
    QWidget* PictEnable = nullptr;                  // the settings, disabled during a capture
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* Frame2 = nullptr; // CH1
    QGroupBox* Frame3 = nullptr; // horizontal
    QGroupBox* Frame4 = nullptr; // CH2
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* CmbTrig = nullptr;
    QComboBox* CmbLgcSel = nullptr;
    QComboBox* CmbEdge = nullptr;
    QComboBox* CmbWave = nullptr;
    QComboBox* CmbTimeScale = nullptr;
    QComboBox* CmbVelScale = nullptr;
    QComboBox* CmbTqScale = nullptr;
    QComboBox* CmbTrigPos = nullptr;
    QComboBox* CmbVelZero = nullptr;
    QComboBox* CmbTqZero = nullptr;
    QLabel* ImgEdge = nullptr;
    QLabel* ImgWave = nullptr;
    QPushButton* CmdRun = nullptr;
    std::array<QPushButton*, 2> CmdFile{};
    QWidget* PictYomitorichu = nullptr; // the capture picture, shown while a capture runs
    QLabel* LblJap = nullptr;
    QLabel* LblEng = nullptr;
    QLabel* LblT = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildScope();
    void BuildSettings();
    void ConnectLists();
    void FillWaveLists();
    // The lists' change handling.
    void CmbEdge_Changed(int index);
    void CmbWave_Changed(int index);
    void TriggerSettingChanged(int index);

    QString WaveCommand(const QString& code) const;
    void SendTriggerSettings();
    void ShowTriggerPosition();
    void StepTriggerPosition(int step);
    void ShowZeroLevel(int channel);
    void StepZeroLevel(int channel, int step);
    QComboBox* ZeroList(int channel) const { return channel == 0 ? CmbVelZero : CmbTqZero; }
    void SetStripHighlighted(QLabel* strip, bool highlighted);

    void WriteWaveFile();
    void ReadWaveFile();
    // A wave file that cannot be read or written.
    void ReportFileAccessError();
    void ApplyWaveFile(const struct WaveFileContents& contents);

    Context& context_;
    bool LoadFinished = false;
    double trgViewLeft_ = 0;
    std::array<double, 2> zeroTop_{};
    QString dialogFolder_;
};

// One step of the capture picture's progress line, in the language's look.
QString CaptureProgressMark(int language);

} // namespace torvex106
