/*
 * Carries a parameter transfer forward as its replies come in. A whole-table reply is decoded and
 * stored in one go; single reads and writes run as chains, where PrmXfer.Index names the parameter
 * just answered and each reply moves it on and sends the next item. Writes also collect the
 * parameters that need a restart, for one notice at the end. Each way of finishing refreshes the
 * input names and then calls EndTransfer.
 */
#include "gen1/link/ParameterReplies.h"

#include "gen1/link/InCOMDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/protocol/HexField.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/IOStatus.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "platform/NumberText.h"

namespace torvex106 {

namespace {

constexpr int kRestartTitleId = 1706;

// Parameter 45 goes by KeepPrm45 instead of its entry in the flag table.
bool NeedsRestart(const ParameterTable& table, int n) {
    if (n == 45) return !table.KeepPrm45;
    return table.ParamRebootFlag[std::size_t(n)];
}

} // namespace

void ShowRestartNotice(Context& context) {
    ParameterTable& table = context.module.params;
    if (!table.RebootNeeded) return;
    table.RebootList.chop(1); // the final ","
    const auto text = [&](int n) { return context.Text(n); };
    const QString crlf = QStringLiteral("\r\n");
    context.forms.systemBar->RetryHold.Box(
        context.services, text(1710) + crlf + crlf + table.RebootList + crlf + text(1711) + crlf + text(1712),
        platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, text(kRestartTitleId));
}

// The whole frame is checked before a field is read, so a damaged one yields no partial table.
// Each field takes eight hex digits and a separator after a head of three characters: parameter 2
// starts at 3 + 9 * 2 = 21.
std::optional<ParameterValues> DecodeAllParameters(QStringView frame) {
    static const QString layout =
        kReplyHeadLayout.toString() + QStringLiteral("hhhhhhhh.").repeated(kParameterCount);
    if (!MatchesReplyLayout(frame, layout)) return std::nullopt;
    ParameterValues values{};
    for (int i = 0; i < kParameterCount; ++i)
        values[std::size_t(i)] = HexFieldToLong(frame.mid(3 + 9 * i, 8));
    return values;
}

// The values are stored before the window shows them and before the comparison runs, as both need
// the new table.
void ParseAllParameters(Context& context, const ParameterValues& values) {
    Module& m = context.module;
    PrmTbl& window = *context.forms.prmTbl;
    for (int i = 0; i < kParameterCount; ++i) {
        m.params.ParamValue[std::size_t(i)] = values[std::size_t(i)];
        m.params.ParamDirty[std::size_t(i)] = false;
    }
    window.ShowDriverValues();
    // A comparison belongs to the read it started: one whose transfer ended without this reply
    // was given up with it.
    if (m.params.PrmCompareAfterRead) window.PrmFileRead(true);
    UpdateInputNames(context);
    EndTransfer(context, m.PrmXfer, TransferEnd::Read);
}

void ParseParameterItemRead(Context& context, std::int32_t value) {
    Module& m = context.module;
    const int n = m.PrmXfer.Index;
    m.params.ParamValue[std::size_t(n)] = value;
    context.forms.prmTbl->ShowParamValue(n);
    const int last = context.forms.sprmTbl->isVisible() ? kParameterCount - 1 : kUserParameterCount - 1;
    // The end is worked out afresh for each reply. If the second table's window closes during the
    // chain, the index may already be past the shorter end, hence >= and not ==.
    if (n >= last) {
        UpdateInputNames(context);
        return EndTransfer(context, m.PrmXfer, TransferEnd::Read);
    }
    // The index moves before the send so that the next reply is stored under its own number. The
    // number goes out in hex: parameter 10 is asked as "PRA", 16 as "PR10".
    m.PrmXfer.Index = n + 1;
    SendChainItem(context, AxisDigit(m.settings.AxisNumber) + QStringLiteral("PR") +
                               QString::number(n + 1, 16).toUpper());
}

void OnParameterWritten(Context& context) {
    Module& m = context.module;
    ParameterTable& table = m.params;
    PrmTbl& window = *context.forms.prmTbl;
    const int n = m.PrmXfer.Index;
    table.ParamDirty[std::size_t(n)] = false;
    window.ShowClean(n);
    if (NeedsRestart(table, n)) {
        // Each entry brings its own space and comma: 3 and 7 make " 3, 7,", and ShowRestartNotice
        // cuts the last comma.
        table.RebootList += u' ' + QString::number(n) + u',';
        table.RebootNeeded = true;
    }
    // Parameter 45 kept its value across a change of parameter 1 only for this write; a later
    // write of it needs the restart again.
    if (n == 45) table.KeepPrm45 = false;
    // The search only goes upwards, so a parameter below n that becomes dirty during the chain is
    // not sent by it.
    for (int i = n + 1; i < kParameterCount; ++i) {
        if (!table.ParamDirty[std::size_t(i)]) continue;
        m.PrmXfer.Index = i;
        SendChainItem(context, ParameterWriteCommand(m.settings.AxisNumber, m.settings.WriteSel[0], i,
                                                     table.ParamValue[std::size_t(i)]));
        context.forms.systemBar->RetryHold.Restart();
        return;
    }
    // The busy dialog is application-modal itself, so it goes before the notice opens.
    context.forms.inComDialog->HideDialog();
    ShowRestartNotice(context);
    UpdateInputNames(context);
    EndTransfer(context, m.PrmXfer, TransferEnd::Written);
}

// Parameter 1 chooses the set of names, and with the value 2 parameters 38 and 46 refine it. With
// 38 at 0 and 46 at 3, bit 1 gives PJOG and NJOG on IN3 and IN4, and bit 0 gives PSEL0 on IN5.
void UpdateInputNames(Context& context) {
    const ParameterTable& table = context.module.params;
    const auto value = [&](int n) { return table.ParamValue[std::size_t(n)]; };
    std::array<const char*, 5> names{};
    switch (value(1)) {
    case 0:
        names = {"IN1  (RSEL)", "IN2  (TSEL1)", "IN3  (TSEL2)", "IN4  (TSEL3)", "IN5  (ARST)"};
        break;
    case 1:
        names = {"IN1  (PJOG)", "IN2  (NJOG)", "IN3  (POT)", "IN4  (NOT)", "IN5  (DEC)"};
        break;
    case 2:
        if (value(38) != 0) {
            names = {"IN1  (VSTR)", "IN2  (VSEL0)", "IN3  (VSEL1)", "IN4  (VSEL2)", "IN5  (DIR)"};
        } else {
            const bool jog = value(46) & 2;
            names = {"IN1  (PSEL0)", "IN2  (STR)", jog ? "IN3  (PJOG)" : "IN3  (POT)",
                     jog ? "IN4  (NJOG)" : "IN4  (NOT)", value(46) & 1 ? "IN5  (PSEL0)" : "IN5  (ARST)"};
        }
        break;
    default:
        // An unknown value of parameter 1 leaves the names in the window as they are.
        return;
    }
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < names.size(); ++i)
        texts[i] = QString::fromLatin1(names[i]);
    context.forms.ioStatus->ShowInputNames(texts);
}

} // namespace torvex106
