/*
 * Turns the test-operation window's buttons and typed numbers into command texts, and replies into
 * readable text. Fixed commands come from one constant table, searched by control and index. Typed
 * numbers pass through one conversion to a 32-bit value, and each number command then either
 * becomes bytes or reports the range it accepts. The functions share no changing state.
 */
#include "gen2/protocol/TestOperations.h"

#include "platform/NumberText.h"

#include <array>
#include <limits>

namespace torvex2 {

namespace {

using C = TestOpControl;

// The pair of control and index is the key and must stay unique, because the lookup returns the
// first match. Indices may have gaps: CmdOFF has no 10, 11 or 12, so those yield an empty command.
constexpr std::array kButtons{
    TestOpButton{C::CmdON, 0, "SVON"},       TestOpButton{C::CmdON, 1, "EMCON;1"},
    TestOpButton{C::CmdON, 2, "STRON"},      TestOpButton{C::CmdON, 3, "ZSTRON"},
    TestOpButton{C::CmdON, 4, "DECON"},      TestOpButton{C::CmdON, 5, "HOLDON"},
    TestOpButton{C::CmdON, 6, "SBKON"},      TestOpButton{C::CmdON, 7, "EXIN1ON"},
    TestOpButton{C::CmdON, 8, "EXIN2ON"},    TestOpButton{C::CmdON, 9, "EXIN3ON"},
    TestOpButton{C::CmdON, 10, "STRP"},      TestOpButton{C::CmdON, 11, "ZSTRP"},
    TestOpButton{C::CmdON, 12, "EMCON;2"},   TestOpButton{C::CmdON, 13, "RSELON"},
    TestOpButton{C::CmdON, 14, "MFINON"},    TestOpButton{C::CmdOFF, 0, "SVOFF"},
    TestOpButton{C::CmdOFF, 1, "EMCOFF"},    TestOpButton{C::CmdOFF, 2, "STROFF"},
    TestOpButton{C::CmdOFF, 3, "ZSTROFF"},   TestOpButton{C::CmdOFF, 4, "DECOFF"},
    TestOpButton{C::CmdOFF, 5, "HOLDOFF"},   TestOpButton{C::CmdOFF, 6, "SBKOFF"},
    TestOpButton{C::CmdOFF, 7, "EXIN1OFF"},  TestOpButton{C::CmdOFF, 8, "EXIN2OFF"},
    TestOpButton{C::CmdOFF, 9, "EXIN3OFF"},  TestOpButton{C::CmdOFF, 13, "RSELOFF"},
    TestOpButton{C::CmdOFF, 14, "MFINOFF"},  TestOpButton{C::CmdSTEP, 0, "STEP0P"},
    TestOpButton{C::CmdSTEP, 1, "STEP1P"},   TestOpButton{C::CmdSTEP, 2, "STEP2P"},
    TestOpButton{C::CmdSTEP, 3, "STEP3P"},   TestOpButton{C::CmdSTEP, 4, "STEP0N"},
    TestOpButton{C::CmdSTEP, 5, "STEP1N"},   TestOpButton{C::CmdSTEP, 6, "STEP2N"},
    TestOpButton{C::CmdSTEP, 7, "STEP3N"},   TestOpButton{C::CmdSTPON, 0, "STEP0ON"},
    TestOpButton{C::CmdSTPON, 1, "STEP1ON"}, TestOpButton{C::CmdSTPON, 2, "STEP2ON"},
    TestOpButton{C::CmdSTPON, 3, "STEP3ON"}, TestOpButton{C::CmdSTPON, 4, "STEPOFF"},
    TestOpButton{C::CmdTSLON, 0, "TSEL0ON"}, TestOpButton{C::CmdTSLON, 1, "TSEL1ON"},
    TestOpButton{C::CmdTSLON, 2, "TSEL2ON"}, TestOpButton{C::CmdTSLON, 3, "TSEL3ON"},
    TestOpButton{C::CmdTSLON, 4, "TSEL4ON"}, TestOpButton{C::CmdTSLON, 5, "TSELOFF"},
    TestOpButton{C::CmdJOG, 0, "PJOG"},      TestOpButton{C::CmdJOG, 1, "NJOG"},
    TestOpButton{C::CmdJOG, 2, "JOGOFF"},    TestOpButton{C::CmdSTP, 0, "STOP"},
    TestOpButton{C::CmdRESET, 0, "RESET"},   TestOpButton{C::CmdTDIN, 0, "TDIN"},
};

// The typed number rounded to a whole 32-bit value, or nothing when it does not fit.
std::optional<std::int32_t> TypedInt32(QStringView typed) {
    return platform::ToInt32(platform::ParseLeadingNumber(typed));
}

NumberCommand Hex32Command(const QByteArray& word, QStringView typed) {
    const auto value = TypedInt32(typed);
    if (!value) {
        // A double holds both 32-bit limits exactly, so the reported range is not rounded.
        return ArgumentOutOfRange{double(std::numeric_limits<std::int32_t>::min()),
                                  double(std::numeric_limits<std::int32_t>::max())};
    }
    // The sign is carried by the bit pattern: -1 typed for ZSET gives "ZSET;FFFFFFFF".
    return word + platform::Hex32(*value).toLatin1();
}

} // namespace

// The span views the constant table, which lives as long as the program, so callers may keep it.
std::span<const TestOpButton> TestOpButtons() {
    return kButtons;
}

QByteArray TestOpCommand(TestOpControl control, int index) {
    for (const TestOpButton& button : kButtons) {
        if (button.control == control && button.index == index) return button.text;
    }
    return {};
}

// Expects the bare command word: an argument after "OFF" would defeat the suffix test. "STOP" has
// no such suffix and is compared whole.
bool StopsOrSwitchesOff(QByteArrayView commandWord) {
    return commandWord == "STOP" || commandWord.endsWith("OFF");
}

NumberCommand ZsetCommand(QStringView typed) {
    return Hex32Command("ZSET;", typed);
}

NumberCommand EsetCommand(QStringView typed) {
    return Hex32Command("ESET;", typed);
}

NumberCommand PntCommand(QStringView typed) {
    constexpr int kLastPoint = 255;
    const auto point = TypedInt32(typed);
    // The empty result is tested before the value is read. The range check must also precede the
    // cut to two digits below, which would turn 256 into "00", the text of point 0.
    if (!point || *point < 0 || *point > kLastPoint) return ArgumentOutOfRange{0, kLastPoint};
    // The added "0" pads a single digit and is cut off again otherwise: 5 gives "05", 255 gives
    // "FF".
    return "PNT;" + ("0" + platform::Hex32(*point).toLatin1()).right(2);
}

// A reply of STX, "T;0" and ETX reads "<STX>T;0<ETX>". A "<" received as text is not escaped, so
// it looks the same as the start of a name.
QString ReadableReplyText(const QByteArray& reply) {
    // The position in the table is the character code, so the order must not change.
    static constexpr std::array<const char*, 32> kNames{
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString text;
    for (const char byte : reply) {
        // Where char is signed, a byte from 0x80 up would be negative and pass as a huge index or
        // a wrong character; the cast keeps it at 128 to 255.
        const auto code = static_cast<unsigned char>(byte);
        if (code < kNames.size())
            text += QLatin1Char('<') + QLatin1String(kNames[code]) + QLatin1Char('>');
        else if (code == 0x7F)
            text += QLatin1String("<DEL>");
        else
            text += QChar(code);
    }
    return text;
}

} // namespace torvex2
