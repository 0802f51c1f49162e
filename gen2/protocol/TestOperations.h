#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <variant>

namespace torvex2 {

// The buttons of the test-operation window that send a fixed command text.
enum class TestOpControl { CmdON, CmdOFF, CmdSTEP, CmdSTPON, CmdTSLON, CmdJOG, CmdSTP, CmdRESET, CmdTDIN };

struct TestOpButton {
    TestOpControl control;
    int index; // element of the control array; 0 for a single button
    const char* text = nullptr;
};

// Every fixed-text button, in the order the window lays them out.
std::span<const TestOpButton> TestOpButtons();

// The command text of a fixed-text button; empty for a control and index that do not exist.
QByteArray TestOpCommand(TestOpControl control, int index);

// Whether a command stops the axis or switches an input off ("SVOFF", "JOGOFF", "STOP", ...): such
// a command must reach the drive even when the drive was not identified as it was clicked.
bool StopsOrSwitchesOff(QByteArrayView commandWord);

// A number argument that cannot go on the wire: the value lies outside what the command carries.
struct ArgumentOutOfRange {
    double minimum;
    double maximum;
};

using NumberCommand = std::variant<QByteArray, ArgumentOutOfRange>;

// "ZSET;" and "ESET;" with the typed number as 32-bit hexadecimal (a negative value as its
// two's complement). The text is read leniently and rounded halves to even; beyond the 32-bit
// range it is refused rather than wrapped into some other value.
NumberCommand ZsetCommand(QStringView typed);
NumberCommand EsetCommand(QStringView typed);
// "PNT;" with the point number as two hexadecimal digits. Only points 0 to 255 exist: anything
// else is refused, since cutting it to two digits would start a point the user did not ask for.
NumberCommand PntCommand(QStringView typed);

// A reply as the user reads it: control characters by their names ("<STX>", "<ETX>"), every other
// byte as the character it stands for.
QString ReadableReplyText(const QByteArray& reply);

} // namespace torvex2
