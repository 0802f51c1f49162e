#pragma once

#include "gen1/shell/Context.h"
#include "gen1/shell/StoredSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The waveform monitor: its capture settings, the capture picture with its status texts, and the
// choices kept in the settings store.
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

    QWidget* PictEnable; // the settings, disabled during a capture
    QComboBox* CmbTrig;
    QComboBox* CmbLgcSel;
    QComboBox* CmbEdge;
    QComboBox* CmbWave;
    QComboBox* CmbTimeScale;
    QComboBox* CmbVelScale;
    QComboBox* CmbTqScale;
    QPushButton* CmdRun;
    std::array<QPushButton*, 2> CmdFile;
    QWidget* PictYomitorichu; // the capture picture, shown while a capture runs
    QLabel* LblJap;
    QLabel* LblT;
    QPushButton* CmdCancel;

private:
    Context& context_;
};

} // namespace torvex106
