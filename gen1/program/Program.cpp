#include "gen1/program/Program.h"

#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/link/TableTransfer.h"
#include "gen1/link/WaveAlarmReplies.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/IOStatus.h"
#include "gen1/windows/NumMonitor.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "gen1/windows/Version.h"
#include "platform/ScreenFit.h"

#include <QtGlobal>

// The texts are compiled into the library; a static library must register them itself.
static void InitResources() {
    Q_INIT_RESOURCE(torvex106);
}

namespace torvex106 {

namespace {
// Qt blits an opaque child widget (a coloured cell or lamp) that a layout moves while nothing
// covers it, and then takes that widget for uncovered until it next paints: that paint lands on
// top of whatever tool window covers it by then, and stays there. Moved widgets are painted
// afresh instead; it must be set before the first widget moves.
void PaintMovedWidgetsAfresh() {
    qputenv("QT_NO_FAST_MOVE", "1");
}

platform::StringTable LoadTexts() {
    InitResources();
    return platform::StringTable::Load(QStringLiteral(":/torvex106/strings.tsv"));
}
} // namespace

Program::Program(platform::Services services)
    : services_(std::move(services)),
      texts_(LoadTexts()), context_{module_, forms_, services_, texts_, exchange_, {}} {}

Program::~Program() {
    // The windows refer to each other through the forms; none may outlive the frame.
    mdiParent_.reset();
}

QMainWindow& Program::mainWindow() {
    return *mdiParent_;
}

void Program::Start() {
    PaintMovedWidgetsAfresh();
    mdiParent_ = std::make_unique<MDIParent>(context_);
    MDIParent& frame = *mdiParent_;
    forms_.mdiParent = &frame;
    forms_.systemBar = new SystemBar(context_);
    context_.calls = {
        [this](platform::RequestKind kind, const QString& text, bool soon,
               Exchange::Requests::Dropped dropped) {
            PostRequest(context_, kind, text, soon, std::move(dropped));
        },
        [this](TableTransferState& transfer, TransferKind kind, int index, const QString& command) {
            StartTableTransfer(context_, transfer, kind, index, command);
        },
        &forms_.systemBar->RetryHold,
        [&frame](int language, int offline) { frame.CaptionOffLineChange(language, offline); },
        [this] { EndWaveCapture(context_); }};
    forms_.comConsole = new ComConsole(context_);
    forms_.prmTbl = new PrmTbl(context_);
    forms_.sprmTbl = new SprmTbl(context_);
    forms_.pointTbl = new PointTbl(context_);
    forms_.comTbl = new ComTbl(context_);
    forms_.numMonitor = new NumMonitor(context_);
    forms_.ioStatus = new IOStatus(context_);
    forms_.alarmMon = new AlarmMon(context_);
    forms_.hMon = new HMon(context_);
    for (QWidget* window : std::initializer_list<QWidget*>{forms_.comConsole, forms_.prmTbl, forms_.sprmTbl,
                                                           forms_.pointTbl, forms_.comTbl, forms_.numMonitor,
                                                           forms_.ioStatus, forms_.alarmMon, forms_.hMon})
        frame.AddToolWindow(window);
    forms_.inComDialog = new InCOMDialog(context_, &frame);
    forms_.version = new Version(context_, &frame);
    forms_.commSettings = new CommSettings(context_, &frame);
    forms_.optionDialog = new OptionDialog(context_, &frame);
    platform::FitWindowToScreen(frame, MDIParent::kUsualSize);
    frame.MDIForm_Load();
}

} // namespace torvex106
