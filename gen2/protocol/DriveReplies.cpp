/*
 * Turns the numbers of drive replies into display texts and lamp states. The text functions look
 * codes up in fixed tables and fall back to a placeholder for codes they don't know; two function
 * codes also depend on the ROM version. The lamp decoder tests single bits through WordBit and
 * records each outcome, lit or dark, in two sets indexed by label. Nothing is kept between calls.
 */
#include "gen2/protocol/DriveReplies.h"

#include <initializer_list>
#include <utility>

namespace torvex2 {

// The cast makes the shift fill with zeros, so bit 31 of a negative word reads like the others.
// `bit` must lie in 0 to 31, as a wider shift is undefined.
bool WordBit(std::int32_t word, int bit) {
    return (std::uint32_t(word) >> bit & 1U) != 0;
}

QString RomVersionText(std::int32_t romVersion) {
    return QString::number(romVersion / 100.0, 'f', 2);
}

QString MotorModelText(std::int32_t code) {
    static const char* const models[] = {"RQ5801K114B07", "RQ5801K115B07", "RQ5830K208B07", "RQ5830K209B07",
                                         "RQ5830K211B07", "RQ5876K93B05",  "RQ5825K93B05"};
    // As unsigned, a negative code becomes a huge index, so the one upper-bound test rejects it as
    // well.
    const std::uint32_t index = std::uint32_t(code);
    return index < std::size(models) ? QString::fromLatin1(models[index]) : kNoMotorModel;
}

QString InputFunctionText(std::int32_t code, std::int32_t romVersion) {
    static const std::map<int, const char*> names{
        {1, "(EMC  )"},  {2, "(EMCF )"},  {3, "(EMCE )"},  {5, "(SVON )"},  {6, "(ARST )"},  {7, "(ERST )"},
        {8, "(POT  )"},  {9, "(NOT  )"},  {10, "(RSEL )"}, {11, "(TSEL0)"}, {12, "(TSEL1)"}, {13, "(TSEL2)"},
        {14, "(TSEL3)"}, {15, "(TSEL4)"}, {16, "(VDIR )"}, {32, "(PJOG )"}, {33, "(NJOG )"}, {34, "(STR  )"},
        {35, "(STRP )"}, {36, "(ZSTR )"}, {37, "(ZSTRP)"}, {38, "(DEC  )"}, {39, "(HOLD )"}, {40, "(TDIN )"},
        {41, "(SBK  )"}, {42, "(EXIN )"}, {43, "(EXIN2)"}, {44, "(EXIN3)"}, {45, "(SENS )"}, {46, "(MFIN )"},
        {48, "(STP )"},  {56, "(P0IN )"}, {57, "(P1IN )"}, {58, "(P2IN )"}, {59, "(P3IN )"}, {60, "(P4IN )"},
        {61, "(P5IN )"}, {62, "(P6IN )"}, {63, "(P7IN )"}};
    // Code 49 is not in the table, so below version 224 (shown as 2.24) it falls through to
    // "(NOFNC)".
    if (code == 49 && romVersion >= 224) return QStringLiteral("(RESTR)");
    const auto found = names.find(code);
    return found != names.end() ? QString::fromLatin1(found->second) : QStringLiteral("(NOFNC)");
}

QString OutputFunctionText(std::int32_t code, std::int32_t romVersion) {
    static const char* const names[] = {
        "(NOFNC)", "(RDY  )", "(INP  )", "(ALM  )", "(P0OUT)", "(P1OUT)", "(P2OUT)", "(P3OUT)", "(P4OUT)",
        "(P5OUT)", "(P6OUT)", "(P7OUT)", "(P0FIN)", "(P1FIN)", "(P2FIN)", "(P3FIN)", "(P4FIN)", "(P5FIN)",
        "(P6FIN)", "(P7FIN)", "(PRG  )", "(FIN  )", "(VCMP )", "(VZR  )", "(M0   )", "(M1   )", "(M2   )",
        "(TLMT )", "(SLMT )", "(POT  )", "(NOT  )", "(ZFIN )", "(ZERO )", "(ZPLS )", "(TFIN )", "(FIN+T)"};
    // The table ends at index 35. Code 36 must therefore be handled before the range check, which
    // would turn it into "(NOFNC)".
    if (code == 36 && romVersion >= 222) return QStringLiteral("(EPRW)");
    if (code < 0 || code >= std::int32_t(std::size(names))) return QStringLiteral("(NOFNC)");
    return QString::fromLatin1(names[code]);
}

SignalLamps DecodeSignalLamps(std::int32_t field2, std::int32_t field3) {
    SignalLamps lamps;
    const auto single = [&](int pair, bool lit) {
        lamps.on.Set(pair, lit);
        lamps.off.Set(pair, !lit);
    };
    single(0, WordBit(field2, 5));
    single(2, WordBit(field3, 2) || WordBit(field3, 3));
    single(3, WordBit(field3, 4) || WordBit(field3, 5));
    single(4, WordBit(field3, 6));
    single(5, WordBit(field3, 7));
    single(6, WordBit(field3, 9));
    single(7, WordBit(field3, 10));
    single(8, WordBit(field3, 11));
    single(9, WordBit(field3, 12));
    single(13, WordBit(field2, 10));
    single(14, WordBit(field3, 14));

    // Groups light the "on" label of their first set bit and share one "off" label.
    const auto group = [&](std::int32_t field, std::initializer_list<std::pair<int, int>> bitToLabel,
                           int offLabel) {
        // List order is the priority. With bits 2 and 3 of field 2 both set, label 1 lights and
        // label 12 stays dark; with neither set, only "off" label 1 lights.
        int chosen = -1;
        for (const auto& [bit, label] : bitToLabel) {
            if (chosen < 0 && WordBit(field, bit)) chosen = label;
        }
        // The losing labels are set to dark explicitly, because ForEachDecided skips labels that
        // were never set.
        for (const auto& [bit, label] : bitToLabel)
            lamps.on.Set(label, label == chosen);
        lamps.off.Set(offLabel, chosen < 0);
    };
    group(field2, {{2, 1}, {3, 12}}, 1);
    group(field2, {{11, 60}, {12, 61}, {13, 62}, {14, 63}, {15, 64}}, 60);
    group(field3, {{0, 50}, {1, 51}}, 50);
    return lamps;
}

} // namespace torvex2
