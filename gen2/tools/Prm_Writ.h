#pragma once

#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

#include <QPushButton>
#include <array>

namespace torvex2 {

// The parameter editor: its read and write buttons, which the link enables when an exchange ends.
class Prm_Writ final : public ToolWindow {
    Q_OBJECT
public:
    Prm_Writ(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr);

    // Starts a parameter write that waited for the drive to be identified.
    void PrmWriteStart();

    std::array<QPushButton*, 2> CmdRW;
};

} // namespace torvex2
