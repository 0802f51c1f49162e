#include "gen1/link/ComSearch.h"

#include "gen1/link/CommSettings.h"
#include "gen1/link/Exchange.h"
#include "gen1/link/LinePort.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/windows/ControlRules.h"
#include "platform/MessageBoxes.h"

namespace torvex106 {

namespace {

const QStringList kAllRates{"9600", "19200", "38400", "57600", "115200"};
constexpr int kRs232cRateCount = 3;

// The search is over: its reply is no longer awaited, the dialog's buttons come back and the
// controls that its queries locked are unlocked.
void EndComSearch(Context& context) {
    Module& m = context.module;
    m.search.Searching = false;
    context.exchange.GivenUp();
    m.reply.RxBuffer.clear();
    context.forms.commSettings->LanguageSelect(m.settings.Language);
    SetControlsEnabled(context, true);
}

} // namespace

QStringList BaudRatesFor(bool rs232c) {
    return rs232c ? kAllRates.mid(0, kRs232cRateCount) : kAllRates;
}

int BaudListIndex(const QString& baud) {
    return std::max(0, int(kAllRates.indexOf(baud)));
}

SearchStep AdvanceSearch(ComSearchState& state, bool rs232c) {
    if (state.SearchAxis < kLastSearchAxis) {
        ++state.SearchAxis;
        return SearchStep::SameRate;
    }
    state.SearchAxis = 0;
    const QStringList rates = BaudRatesFor(rs232c);
    const qsizetype at = rates.indexOf(state.SearchBaud);
    if (at < 0 || at + 1 >= rates.size()) return SearchStep::Exhausted;
    state.SearchBaud = rates[at + 1];
    return SearchStep::NewRate;
}

int AddressedAxis(const Module& module) {
    return module.search.Searching ? module.search.SearchAxis : module.settings.AxisNumber;
}

QString VersionQuery(int axis) {
    return AxisDigit(axis) + QStringLiteral("PR77");
}

void StartComSearch(Context& context, bool rs232c) {
    Module& m = context.module;
    // What was asked and what waits to be sent name the axis they were asked of, which the search
    // leaves behind: a running transfer ends, told.
    GiveUpWhatWasAsked(context);
    m.search = ComSearchState{true, 0, QStringLiteral("9600")};
    m.settings.Rs232cMode = rs232c;
    if (!ReopenAtRate(*context.forms.systemBar, rs232c, m.search.SearchBaud))
        return EndComSearchNotFound(context);
    AskSearchCandidate(context);
}

void AskSearchCandidate(Context& context) {
    // The candidate before is no longer awaited; a slow driver's late answer still names its axis.
    context.exchange.GivenUp();
    PostRequest(context, platform::RequestKind::Identification,
                VersionQuery(context.module.search.SearchAxis), true);
}

void CancelComSearch(Context& context) {
    EndComSearch(context);
}

void OnComSearchHit(Context& context, int axis) {
    Module& m = context.module;
    m.search.SearchAxis = axis;
    context.forms.commSettings->ShowFound(axis, m.search.SearchBaud);
    EndComSearch(context);
    platform::MsgBox(context.services, context.Text(1807), platform::MsgButtons::Ok, platform::MsgIcon::None,
                     context.Text(1808));
}

void EndComSearchNotFound(Context& context) {
    EndComSearch(context);
    platform::MsgBox(context.services, context.Text(1809), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, context.Text(1810));
}

} // namespace torvex106
