#include "gen1/link/ReplyDispatch.h"

#include "gen1/link/ComSearch.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/link/PointTableReplies.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/protocol/HexField.h"
#include "gen1/windows/ControlRules.h"

#include <QStringList>
#include <limits>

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

void ParseParameterRead(Context& context, const QString& frame) {
    Module& m = context.module;
    if (m.PrmXfer.Busy) {
        HandleTableWaveAlarmReply(context, QStringLiteral("PR"), frame);
        return;
    }
    if (m.link.LastCommand.mid(1) == u"PR77") {
        if (m.search.Searching) OnComSearchHit(context);
        const std::int32_t version = HexFieldToLong(QStringView(frame).mid(3, 8));
        if (version < std::numeric_limits<std::int16_t>::min() ||
            version > std::numeric_limits<std::int16_t>::max())
            throw ReplyHandlingError("driver version out of range");
        m.link.RomVersion = version;
    }
    SetControlsEnabled(context, true);
}

void HandleTableWaveAlarmReply(Context& context, const QString& code, const QString& frame) {
    static const QStringList parameterCodes{"pa", "PR", "PW", "PT"};
    static const QStringList pointTableCodes{"ta", "TR", "TW", "TT", "ca", "VR", "CR",
                                             "QR", "VW", "VT", "CW", "CT", "QW", "QT"};
    if (parameterCodes.contains(code))
        HandleParameterTableReply(context, code, frame);
    else if (pointTableCodes.contains(code))
        HandlePointTableReply(context, code, frame);
    else
        HandleWaveAlarmReply(context, code, frame);
}

} // namespace torvex106
