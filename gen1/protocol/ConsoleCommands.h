#pragma once

#include <QString>
#include <array>

namespace torvex106 {

constexpr int kConsoleButtonCount = 35;
constexpr int kConsoleArgumentCount = 4;
constexpr int kNoArgument = -1;

// One command button of the console: its code and the argument box it takes a number from.
struct ConsoleButton {
    const char* code = nullptr;
    int argument = kNoArgument; // index of the argument box, or kNoArgument
};

// One argument box: its limits, its length and the width of its number on the wire.
struct ConsoleArgument {
    int min;
    int max;
    int maxLength;
    bool wide; // a 32-bit number (else 16-bit)
};

extern const std::array<ConsoleButton, kConsoleButtonCount> kConsoleButtons;
// 0: the point of "SP", 1: the new position of "NW", 2: the torque selection of "TS",
// 3: the velocity selection of "VS".
extern const std::array<ConsoleArgument, kConsoleArgumentCount> kConsoleArguments;

// The argument box's text after its check: no number gives "0", a number beyond a limit gives
// the limit, anything else stays as typed.
QString CheckedArgumentText(int argument, const QString& text);

// The command of a button: the axis digit, the code and, for a button with an argument, the
// checked text of its box as the nearest integer in upper-case hexadecimal (negative positions in
// 32-bit two's complement).
QString ConsoleButtonCommand(int button, int axis, const QString& argumentText);

// Free text goes on the wire as typed, so only printable ASCII can be sent.
bool IsSendableFreeText(const QString& text);

} // namespace torvex106
