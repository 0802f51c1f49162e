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

    std::array<QLabel*, 16> LblSS;
    std::array<QLineEdit*, 2> TxtAdr;
};

} // namespace torvex2
