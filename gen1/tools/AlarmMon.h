#pragma once

#include "gen1/shell/Context.h"

#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The alarm monitor: alarm reset and history clear.
class AlarmMon : public QWidget {
public:
    explicit AlarmMon(Context& context);
    void LanguageSelect(int language);

    std::array<QPushButton*, 2> CommandALM;

private:
    Context& context_;
};

} // namespace torvex106
