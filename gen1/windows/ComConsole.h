#pragma once

#include "gen1/protocol/ConsoleCommands.h"
#include "gen1/state/Context.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace torvex106 {

// The right-button release with Shift, Ctrl and Alt held that opens the hidden service functions.
bool IsServiceGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// The command console: the driver's operating commands one button at a time, four of them with a
// number from an argument box, the last command sent and the last reply received, and the hidden
// free-text send.
class ComConsole : public QWidget {
public:
    static constexpr int kButtonCount = kConsoleButtonCount;
    // Buttons 31 to the last ("QP", "EW", "ED", "EP") need a driver of version 1.10.
    static constexpr int kFirstVersionGatedButton = 31;

    explicit ComConsole(Context& context);
    void LanguageSelect(int language);
    // Switches the echo of polls and reads in the console; switching it off empties both boxes.
    void ToggleEchoReadCommands();

    void CmdButton_Click(int index);
    void CmdButton_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void CommandSend_Click();
    void CommandSend_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void TxtNum_LostFocus(int index);

    std::array<QLineEdit*, 2> ComText; // 0: sent text (also typed free text), 1: received text
    std::array<QLabel*, 2> Label1{};
    std::array<QPushButton*, kButtonCount> CmdButton{};
    std::array<QLineEdit*, kConsoleArgumentCount> TxtNum{};
    QPushButton* CommandSend = nullptr; // the free-text send, hidden until the service gesture
    QGroupBox* Frame1 = nullptr;        // "Command"
    QGroupBox* Frame2 = nullptr;        // "Etc."
    QGroupBox* Frame3 = nullptr;        // "JOG/Step"
    QGroupBox* Frame4 = nullptr;        // "Velocity Control Drive"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    // Posts `command` to the link's queue: with the real-time monitor on and no capture running it
    // goes in place of a later poll; otherwise as soon as no answer is awaited.
    void PostCommand(const QString& command);

    Context& context_;
};

} // namespace torvex106
