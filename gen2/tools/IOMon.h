#pragma once

#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <map>

namespace torvex2 {

// The I/O monitor: the function names of the input (0-4) and output (12-16) terminals.
class IOMon final : public ToolWindow {
    Q_OBJECT
public:
    IOMon(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr);

    // The window's texts from the string table (called by the main window's language routine).
    void ApplyTexts();

    std::map<int, QLabel*> LblIO;
};

} // namespace torvex2
