#pragma once

#include "gen1/shell/Context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The command console: the last command sent and the last reply received, and the command buttons.
class ComConsole : public QWidget {
public:
    static constexpr int kButtonCount = 35;

    explicit ComConsole(Context& context);
    void LanguageSelect(int language);

    std::array<QLineEdit*, 2> ComText; // 0: sent text, 1: received text
    std::array<QLabel*, 2> Label1;
    std::array<QPushButton*, kButtonCount> CmdButton;
    QPushButton* CommandSend; // the free-text send, hidden until the service gesture

private:
    Context& context_;
};

} // namespace torvex106
