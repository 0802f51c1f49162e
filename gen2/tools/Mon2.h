#pragma once

#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

namespace torvex2 {

// The internal-data window: the status rows of the status reply and the two memory addresses
// that its poll reads.
class Mon2 final : public ToolWindow {
    Q_OBJECT
public:
    Mon2(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr);

    // The window's texts from the string table (called by the main window's language routine).
    void ApplyTexts();
    // Service mode shows the memory view and the readings; in the normal window state the window
    // takes 6960 x 4605 twips in service mode and 6060 x 3075 twips outside it.
    void SetServiceMode(bool on);

    std::array<QLabel*, 16> LblSS;
    std::array<QLineEdit*, 2> TxtAdr;
};

} // namespace torvex2
