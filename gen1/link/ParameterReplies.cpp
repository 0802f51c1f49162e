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
constexpr int kRestartListStartId = 1713;

bool NeedsRestart(const ParameterTable& table, int n) {
    if (n == 45) return !table.KeepPrm45;
    return table.ParamRebootFlag[std::size_t(n)];
}

void ShowRestartList(Context& context) {
    const auto text = [&](int n) { return context.Text(n); };
    const QString crlf = QStringLiteral("\r\n");
    platform::MsgBox(context.services,
                     text(1710) + crlf + crlf + context.module.params.RebootList + crlf + text(1711) + crlf +
                         text(1712),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, text(kRestartTitleId));
}

} // namespace

void HandleParameterTableReply(Context& context, const QString& code, const QString& frame) {
    if (code == u"pa")
        ParseAllParameters(context, frame);
    else if (code == u"PR")
        ParseParameterItemRead(context, frame);
    else
        OnParameterWritten(context);
}

std::optional<std::array<std::int32_t, kParameterCount>> DecodeAllParameters(const QString& frame) {
    if (frame.size() < kAllParametersReplyLength) return std::nullopt;
    std::array<std::int32_t, kParameterCount> values{};
    for (int i = 0; i < kParameterCount; ++i)
        values[std::size_t(i)] = HexFieldToLong(QStringView(frame).mid(3 + 9 * i, 8));
    return values;
}

void ParseAllParameters(Context& context, const QString& frame) {
    Module& m = context.module;
    if (!IsWholeTableReply(frame, kAllParametersReplyLength, m.PrmXfer)) return;
    PrmTbl& window = *context.forms.prmTbl;
    const auto values = DecodeAllParameters(frame);
    for (int i = 0; i < kParameterCount; ++i) {
        m.params.ParamValue[std::size_t(i)] = (*values)[std::size_t(i)];
        m.params.ParamDirty[std::size_t(i)] = false;
    }
    window.ShowDriverValues();
    // A comparison belongs to the read it started; one left over from a transfer that ended
    // without this reply is over.
    if (m.params.PrmCompareAfterRead) {
        if (m.PrmXfer.Busy)
            window.PrmFileRead(true);
        else
            window.DropComparison();
    }
    UpdateInputNames(context);
    FinishTableTransfer(context, m.PrmXfer, window.Command[2], TransferEnd::Read);
}

void ParseParameterItemRead(Context& context, const QString& frame) {
    Module& m = context.module;
    const int n = m.PrmXfer.Index;
    m.params.ParamValue[std::size_t(n)] = HexFieldToLong(QStringView(frame).mid(3, 8));
    context.forms.prmTbl->ShowParamValue(n);
    const int last = context.forms.sprmTbl->isVisible() ? kParameterCount - 1 : kUserParameterCount - 1;
    if (n >= last) {
        m.PrmXfer.Busy = false;
        m.PrmXfer.Loaded = true;
        SetControlsEnabled(context, true);
        UpdateInputNames(context);
        SendMonitorPoll(context);
        return;
    }
    m.PrmXfer.Index = n + 1;
    SendCommand(context, AxisDigit(m.settings.AxisNumber) + QStringLiteral("PR") +
                             QString::number(n + 1, 16).toUpper());
}

void OnParameterWritten(Context& context) {
    Module& m = context.module;
    ParameterTable& table = m.params;
    if (!m.PrmXfer.Busy) return SetControlsEnabled(context, true);
    if (!AcceptWriteAcknowledgement(m.PrmXfer, m.link)) return;
    PrmTbl& window = *context.forms.prmTbl;
    QTimer& retryTimer = context.forms.systemBar->Timer1;
    const int n = m.PrmXfer.Index;
    table.ParamDirty[std::size_t(n)] = false;
    window.ShowClean(n);
    if (NeedsRestart(table, n)) {
        table.RebootList += u' ' + QString::number(n) + u',';
        table.RebootNeeded = true;
    }
    for (int i = n + 1; i < kParameterCount; ++i) {
        if (!table.ParamDirty[std::size_t(i)]) continue;
        m.PrmXfer.Index = i;
        SendCommand(context, ParameterWriteCommand(m.settings.AxisNumber, m.settings.WriteSel[0], i,
                                                   table.ParamValue[std::size_t(i)]));
        retryTimer.start();
        return;
    }
    context.forms.inComDialog->HideDialog();
    retryTimer.stop();
    if (table.RebootNeeded) {
        table.RebootList.chop(1);
        ShowRestartList(context);
    }
    UpdateInputNames(context);
    FinishTableTransfer(context, m.PrmXfer, window.Command[2], TransferEnd::Write);
}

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
        return;
    }
    for (int i = 0; i < 5; ++i)
        context.forms.ioStatus->LblInName[std::size_t(i)]->setText(
            QString::fromLatin1(names[std::size_t(i)]));
}

} // namespace torvex106
