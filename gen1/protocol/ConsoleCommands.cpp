/*
 * Turns a console button and the text of its argument box into a command, and decides which free
 * text may be sent. A button's entry names its argument box, whose limits are applied to the text
 * before the number is written in hexadecimal.
 */
#include "gen1/protocol/ConsoleCommands.h"

#include "gen1/protocol/FieldCheck.h"
#include "gen1/protocol/ModuleRecords.h"
#include "platform/NumberText.h"

namespace torvex106 {

// Callers pick a button by its position here, so moving an entry changes which command an index
// sends.
const std::array<ConsoleButton, kConsoleButtonCount> kConsoleButtons{{
    {"AD"}, {"ES"}, {"SO"},    {"SF"}, {"SP", 0}, {"ON"}, {"OF"}, {"ZO"}, {"ZF"},
    {"DO"}, {"DF"}, {"NW", 1}, {"TP"}, {"AR"},    {"HC"}, {"R0"}, {"R1"}, {"TS", 2},
    {"VO"}, {"VF"}, {"VS", 3}, {"VP"}, {"VN"},    {"PJ"}, {"NJ"}, {"JF"}, {"S0"},
    {"S1"}, {"S2"}, {"S3"},    {"RT"}, {"QP"},    {"EW"}, {"ED"}, {"EP"},
}};

// The limits of a box that is not wide must fit 16 bits, because its value is cast to that width.
const std::array<ConsoleArgument, kConsoleArgumentCount> kConsoleArguments{{
    {0, 63, 2, false},
    {-99999999, 99999999, 9, true},
    {0, 7, 1, false},
    {0, 9, 1, false},
}};

QString CheckedArgumentText(int argument, const QString& text) {
    const ConsoleArgument& limits = kConsoleArguments.at(argument);
    return CheckedNumberText(text, QStringLiteral("0"), limits.min, limits.max);
}

QString ConsoleButtonCommand(int button, int axis, const QString& argumentText) {
    const ConsoleButton& entry = kConsoleButtons.at(button);
    QString command = AxisDigit(axis) + QLatin1String(entry.code);
    if (entry.argument == kNoArgument) return command;
    // A checked text is a number within its limits, which fit the argument's width.
    const QString checked = CheckedArgumentText(entry.argument, argumentText);
    // Rounding comes after the limit check: "62.5" for "SP" passes as typed and becomes 62, while
    // "70" is already "63".
    const int value = TextToInt32(checked).value_or(0);
    return command + (kConsoleArguments[entry.argument].wide ? platform::Hex32(value)
                                                             : platform::Hex16(std::int16_t(value)));
}

bool IsSendableFreeText(const QString& text) {
    // The range also keeps out STX and EOT, the characters that mark the ends of a frame.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return !text.isEmpty();
}

} // namespace torvex106
