#pragma once

#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

#include <QPushButton>
#include <array>

namespace torvex2 {

// The point-table editor: its read and write buttons (0 read all, 1 write all, 2 read page,
// 3 write page), which the link enables when an exchange ends.
class Tbl_Writ final : public ToolWindow {
    Q_OBJECT
public:
    Tbl_Writ(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr);

    std::array<QPushButton*, 4> CmdRW;
};

} // namespace torvex2
