#include "gen1/link/ReplyDispatch.h"

#include "gen1/link/ComSearch.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/link/PointTableReplies.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/protocol/OneItemReplies.h"
#include "gen1/windows/ControlRules.h"

#include <QStringList>

namespace torvex106 {

ReplyRoute RouteOf(const QString& code) {
    static const QStringList tableWaveAlarm{"wm", "wr", "wd", "wq", "pa", "ta", "ca", "AD", "AR",
                                            "HC", "PW", "PT", "TR", "TW", "TT", "VR", "CR", "QR",
                                            "VW", "VT", "CW", "CT", "QW", "QT", "ER"};
    if (code == u"ma") return ReplyRoute::Monitor;
    if (code == u"PR") return ReplyRoute::ParameterRead;
    if (tableWaveAlarm.contains(code)) return ReplyRoute::TableWaveAlarm;
    return ReplyRoute::Default;
}

std::optional<int> SearchedAxisOf(const ComSearchState& search, const QString& frame) {
    for (int axis = 0; axis <= search.SearchAxis; ++axis)
        if (frame.left(1) == AxisDigit(axis)) return axis;
    return std::nullopt;
}

ReplyRole RoleOf(const Module& module, const QString& frame) {
    const QString code = CodeOf(frame);
    if (module.search.Searching && !SearchedAxisOf(module.search, frame)) return ReplyRole::Stray;
    if ((code == u"wr" || code == u"wd") && module.wave.CaptureState != CaptureIdle) return ReplyRole::Notice;
    const DriveLinkState& link = module.link;
    if (link.LateAnswers > 0 && (code == link.LateAnswerCode || code == u"ER")) return ReplyRole::LateAnswer;
    if (!link.AwaitedCommand.isEmpty() && (code == CodeOf(link.AwaitedCommand) || code == u"ER"))
        return ReplyRole::Answer;
    // A poll's answer may send the next request only while no awaited request is being resent.
    if (code == u"ma" && link.PollsInFlight > 0 && !link.WaitReply) return ReplyRole::PollAnswer;
    return ReplyRole::Stray;
}

void ParseParameterRead(Context& context, const QString& frame, const QString& request) {
    Module& m = context.module;
    if (request.mid(1) == u"PR77") {
        // A damaged version would decide which controls the drive gets, and end a search on it.
        const auto version = DecodeDriverVersion(frame);
        if (!version) return RefuseDamagedReply(context, QStringLiteral("PR"));
        if (m.search.Searching) OnComSearchHit(context, *SearchedAxisOf(m.search, frame));
        m.link.RomVersion = *version;
    } else if (m.PrmXfer.Busy) {
        return HandleTableWaveAlarmReply(context, QStringLiteral("PR"), frame);
    }
    SetControlsEnabled(context, true);
}

namespace {

// The table whose transfer a reply belongs to, if any.
TableTransferState* TransferOf(Module& m, const QString& code) {
    static const QStringList parameterCodes{"pa", "PR", "PW", "PT"};
    static const QStringList pointCodes{"ta", "TR", "TW", "TT"};
    static const QStringList comTableCodes{"ca", "VR", "CR", "QR", "VW", "VT", "CW", "CT", "QW", "QT"};
    if (parameterCodes.contains(code)) return &m.PrmXfer;
    if (pointCodes.contains(code)) return &m.PtblXfer;
    if (comTableCodes.contains(code)) return &m.ComXfer;
    return nullptr;
}

} // namespace

void HandleTableWaveAlarmReply(Context& context, const QString& code, const QString& frame) {
    TableTransferState* transfer = TransferOf(context.module, code);
    if (!transfer) return HandleWaveAlarmReply(context, code, frame);
    // A table's reply stores and advances nothing unless that table's transfer runs.
    if (!transfer->Busy) return SetControlsEnabled(context, true);
    if (transfer == &context.module.PrmXfer)
        HandleParameterTableReply(context, code, frame);
    else
        HandlePointTableReply(context, code, frame);
}

} // namespace torvex106
