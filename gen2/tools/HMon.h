#pragma once

#include "gen2/link/Framing.h"
#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <array>

namespace torvex2 {

// The waveform monitor: the capture settings that its poll carries.
class HMon final : public ToolWindow {
    Q_OBJECT
public:
    HMon(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr);

    // The window's texts from the string table (called by the main window's language routine).
    void ApplyTexts();

    // The settings of the trigger request, as the lists and the capture state stand.
    TriggerSettings CurrentTriggerSettings() const;

    QComboBox* CmbTrig;
    QComboBox* CmbStatus;
    QComboBox* CmbEdje;
    std::array<QComboBox*, 3> CmbScale;
    std::array<QComboBox*, 2> CmbSrc;

private:
    const Module& module_;
};

} // namespace torvex2
