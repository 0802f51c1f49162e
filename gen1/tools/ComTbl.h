#pragma once

#include "gen1/tools/TableCommands.h"

#include <QWidget>

namespace torvex106 {

// The command table: velocities, acceleration times and torques as 28 cells.
class ComTbl : public QWidget {
public:
    explicit ComTbl(Context& context);
    void LanguageSelect(int language);

    std::array<QLineEdit*, 28> TextCom;
    TableCommands Command;

private:
    Context& context_;
};

} // namespace torvex106
