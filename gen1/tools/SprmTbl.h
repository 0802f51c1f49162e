#pragma once

#include "gen1/tools/TableCommands.h"

#include <QWidget>

namespace torvex106 {

// The system parameter table: parameters 60 to 119, opened by a hidden gesture only.
class SprmTbl : public QWidget {
public:
    explicit SprmTbl(Context& context);

    std::array<QLineEdit*, 60> TxtPrm;
};

} // namespace torvex106
