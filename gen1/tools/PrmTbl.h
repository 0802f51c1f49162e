#pragma once

#include "gen1/tools/TableCommands.h"

#include <QWidget>

namespace torvex106 {

// The parameter table: parameters 0 to 59.
class PrmTbl : public QWidget {
public:
    explicit PrmTbl(Context& context);
    void LanguageSelect(int language);

    std::array<QLineEdit*, 60> TxtPrm;
    TableCommands Command;

private:
    Context& context_;
};

} // namespace torvex106
